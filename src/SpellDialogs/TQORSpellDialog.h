#pragma once

#include "SpellChecker/TQORSpellChecker.h"
#include "framework/IQORComponent.h"
#include "framework/TQORAboutVar.h"
#include "platform/TComponent.h"
#include "qorspell_export.h"

class QWidget;

// Base of the dialog components that an application links to a spell checker. It keeps the link
// safe when the checker is destroyed and tells descendants of every change of it.
//
// Execute() runs the dialog with a parent window of the library's choosing (the application's
// active window); ExecuteWithParent names the parent. The parent-window form has a name of its
// own because the scan controller's Execute(QWidget*) means "scan this control".
class QORSPELL_EXPORT TQORSpellDialog : public TComponent, public IQORComponent
{
    Q_OBJECT
    Q_INTERFACES(IQORComponent)
    Q_PROPERTY(TQORAboutVar About READ About WRITE SetAbout STORED false)
    Q_PROPERTY(TQORSpellChecker* SpellChecker READ SpellChecker WRITE SetSpellChecker)

public:
    explicit TQORSpellDialog(QObject* AOwner = nullptr);
    ~TQORSpellDialog() override;

    virtual bool Execute();
    virtual bool ExecuteWithParent(QWidget* ParentWnd) = 0;

    TQORAboutVar About() const { return FAbout; }
    void SetAbout(const TQORAboutVar& AValue) { FAbout = AValue; }
    TQORSpellChecker* SpellChecker() const { return FSpellChecker; }
    void SetSpellChecker(TQORSpellChecker* Value);

    uint8_t getQORPackage() override { return 23; }

protected:
    // Raises EQORSpellChecker "Spell checker is not linked" when no checker is linked.
    void CheckSpellChecker() const;
    // Called after SpellChecker took a new value.
    virtual void SpellCheckerChanged();
    void Notification(QObject* AComponent, TOperation Operation) override;

private:
    TQORAboutVar FAbout;
    // Raw, not QPointer: Notification clears it while the checker is being destroyed, and a
    // QPointer would already read null then, so a change could go unreported.
    TQORSpellChecker* FSpellChecker = nullptr;
};
