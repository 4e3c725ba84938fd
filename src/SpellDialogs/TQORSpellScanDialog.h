#pragma once

#include "SpellDialogs/TQORSpellDialog.h"
#include "qorspell_export.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class TAsyncNotifier;
class TQORSpellLink;

// Where the control search starts: before the first control, at the focused (else the current)
// control, or after the current one.
enum class TQORSpellCtrlOrigin { coFirst = 0, coFocused = 1, coNext = 2 };

// C is the current control (null before the first); the handler may set the control to visit next.
using TQORSpellNextControl = std::function<void(QObject* Sender, QWidget*& C)>;
// AHandled comes in false; set it when the handler brought C into view itself.
using TQORSpellShowControl = std::function<void(QObject* Sender, QWidget* C, bool& AHandled)>;
// ASuggestions already holds the link's suggestions for AWord, the current error.
using TQORSpellOnSuggest = std::function<void(QObject* Sender, const QString& AWord, QStringList& ASuggestions)>;
// ACanceled when the scan ended through Cancel (or a change of the checker).
using TQORSpellOnFinished = std::function<void(QObject* Sender, bool ACanceled)>;
using TQORSpellOnChange = std::function<void(QObject* Sender)>;

// The engine behind an application's own spelling window; it has no window of its own. It walks
// a list of controls in order, has each control's spell link select its next misspelled word,
// brings the control into view and focuses it. The application reads the current error
// (Control, IsOnError, ErrorText, Suggest) and answers with Replace, Skip or Cancel.
//
// OnChange and OnFinished never come from inside the operation that caused them: they come from
// a timer tick, 1 ms after the controller's own steps and Delay ms after the last change that a
// scanned control reported, and a burst of changes gives one call.
//
// Handlers may destroy controls, the checker, or (with deleteLater) the controller itself; the
// controller holds the controls through guarded pointers and looks again after every call out.
class QORSPELL_EXPORT TQORSpellScanDialog : public TQORSpellDialog
{
    Q_OBJECT
    Q_PROPERTY(int Delay READ Delay WRITE SetDelay)
    Q_CLASSINFO("default:Delay", "200")

public:
    // Milliseconds from a change that a scanned control reports to OnChange.
    static constexpr int KDefaultDelay = 200;

    explicit TQORSpellScanDialog(QObject* AOwner = nullptr);
    ~TQORSpellScanDialog() override;

    // The controls of this scan come only from OnNextControl.
    bool Execute() override;
    // The same as Execute(); the parent window is not used.
    bool ExecuteWithParent(QWidget* ParentWnd) override;
    // Scans one control.
    bool Execute(QWidget* AControl);
    // Scans the controls in order; each is scanned once even when given twice.
    bool Execute(const QList<QWidget*>& AControls);
    // Leaves the current error and moves to the next one; false when the scan ended.
    bool Skip();
    // Replaces the current error by AWord, then moves on as Skip.
    bool Replace(const QString& AWord);
    void Cancel();
    // Appends the suggestions for the current error to AResult (which is not cleared first).
    void Suggest(QStringList& AResult);

    bool Active() const { return FActive; }
    // The control of the current error; null while no scan runs.
    QWidget* Control();
    bool IsOnError();
    QString ErrorText();

    int Delay() const { return FDelay; }
    void SetDelay(int AValue) { FDelay = AValue; }

    const TQORSpellOnChange& OnChange() const { return FOnChange; }
    void SetOnChange(TQORSpellOnChange AHandler) { FOnChange = std::move(AHandler); }
    const TQORSpellOnFinished& OnFinished() const { return FOnFinished; }
    void SetOnFinished(TQORSpellOnFinished AHandler) { FOnFinished = std::move(AHandler); }
    const TQORSpellShowControl& OnShowControl() const { return FOnShowControl; }
    void SetOnShowControl(TQORSpellShowControl AHandler) { FOnShowControl = std::move(AHandler); }
    const TQORSpellNextControl& OnNextControl() const { return FOnNextControl; }
    void SetOnNextControl(TQORSpellNextControl AHandler) { FOnNextControl = std::move(AHandler); }
    const TQORSpellOnSuggest& OnSuggest() const { return FOnSuggest; }
    void SetOnSuggest(TQORSpellOnSuggest AHandler) { FOnSuggest = std::move(AHandler); }

protected:
    virtual void DoNextControl(QWidget*& C);
    virtual bool DoShowControl(QWidget* C);
    virtual void DoSuggest(const QString& AWord, QStringList& ASuggestions);
    void SpellCheckerChanged() override;
    void Notification(QObject* AComponent, TOperation Operation) override;

private:
    friend class TAsyncNotifier;

    // A listed control: the address to find it by when its destruction is announced (the guard
    // reads null by then, and the object is no widget any more), and the guard to use it through.
    struct TControl
    {
        QObject* Id;
        QPointer<QWidget> Guard;
    };

    bool NextError(bool AStart);
    void Finish(bool ACanceled);
    // The control to work on and its active link, searched from AOrigin; false when the search
    // ran past the last control or no scan is active.
    bool GetControlEx(QWidget*& C, TQORSpellLink*& L, TQORSpellCtrlOrigin AOrigin);
    qsizetype IndexOf(const QObject* C) const;
    // The first listed control that has the input focus, -1 when none has.
    qsizetype FocusedIndex() const;
    void InsertControl(qsizetype AIndex, QWidget* C);
    void RemoveControl(QObject* C);
    void SetAsArray(const QList<QWidget*>& AControls);
    void ShowControl(QWidget* C);

    bool FActive = false;
    bool FCanceled = false;
    QList<TControl> FControls;
    qsizetype FLastIndex = -1;
    // The current control went while it was the first of the list: the next step enters the
    // control that followed it instead of ending at a position that holds no control.
    bool FResumeBeforeFirst = false;
    std::unique_ptr<TAsyncNotifier> FNotifier;
    int FDelay = KDefaultDelay;
    TQORSpellOnChange FOnChange;
    TQORSpellOnFinished FOnFinished;
    TQORSpellShowControl FOnShowControl;
    TQORSpellNextControl FOnNextControl;
    TQORSpellOnSuggest FOnSuggest;
};
