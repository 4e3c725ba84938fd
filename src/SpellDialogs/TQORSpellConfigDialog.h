#pragma once

#include "SpellDialogs/TQORSpellDialog.h"
#include "qorspell_export.h"

#include <QString>
#include <functional>

class QWidget;
class TQORDictFile;
class TQORDictionary;

using TQORFileAddEvent = std::function<void(QObject* Sender, const QString& AFileName, bool& Allow)>;
using TQORFileActionEvent = std::function<void(QObject* Sender, TQORDictFile* AFile, bool& Allow)>;
using TQORDictActionEvent = std::function<void(QObject* Sender, TQORDictionary* ADict, bool& AShow)>;

// The configuration dialog: runs the settings form over the linked checker's package files and
// dictionaries, which the user adds, re-points, removes and switches on and off; every change
// takes effect at once. The events let the application hide files and dictionaries from the
// form and veto adding and removing files. Execute reports whether the user changed anything.
class QORSPELL_EXPORT TQORSpellConfigDialog : public TQORSpellDialog
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString InitialDir READ InitialDir WRITE SetInitialDir)
    Q_PROPERTY(bool ShowFiles READ ShowFiles WRITE SetShowFiles)
    Q_CLASSINFO("default:ShowFiles", "true")

public:
    explicit TQORSpellConfigDialog(QObject* AOwner = nullptr);

    using TQORSpellDialog::Execute;
    // Shows the settings form modally, placed over ParentWnd; false at once without a checker.
    bool ExecuteWithParent(QWidget* ParentWnd) override;

    // The form's caption; empty keeps the form's own.
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& AValue) { FCaption = AValue; }
    // The folder in which the form's file chooser starts.
    QString InitialDir() const { return FInitialDir; }
    void SetInitialDir(const QString& AValue) { FInitialDir = AValue; }
    // Whether the form shows the file list and its Add and Remove buttons.
    bool ShowFiles() const { return FShowFiles; }
    void SetShowFiles(bool AValue) { FShowFiles = AValue; }

    const TQORFileAddEvent& OnAddFile() const { return FOnAddFile; }
    void SetOnAddFile(TQORFileAddEvent AHandler) { FOnAddFile = std::move(AHandler); }
    const TQORFileActionEvent& OnRemoveFile() const { return FOnRemoveFile; }
    void SetOnRemoveFile(TQORFileActionEvent AHandler) { FOnRemoveFile = std::move(AHandler); }
    const TQORFileActionEvent& OnShowFile() const { return FOnShowFile; }
    void SetOnShowFile(TQORFileActionEvent AHandler) { FOnShowFile = std::move(AHandler); }
    const TQORDictActionEvent& OnShowDictionary() const { return FOnShowDict; }
    void SetOnShowDictionary(TQORDictActionEvent AHandler) { FOnShowDict = std::move(AHandler); }

    // The form's hooks (public: the form calls them). Each starts from true and lets its event
    // decide when one is set.
    virtual bool AllowFileAdd(const QString& AFileName);
    virtual bool AllowFileRemove(TQORDictFile* AFile);
    virtual bool AllowShowFile(TQORDictFile* AFile);
    virtual bool AllowShowDict(TQORDictionary* ADict);
    // The form changed something during the current Execute.
    virtual void Modified();

private:
    QString FCaption;
    QString FInitialDir;
    bool FShowFiles = true;
    bool FExecResult = false;
    TQORFileAddEvent FOnAddFile;
    TQORFileActionEvent FOnRemoveFile;
    TQORFileActionEvent FOnShowFile;
    TQORDictActionEvent FOnShowDict;
};
