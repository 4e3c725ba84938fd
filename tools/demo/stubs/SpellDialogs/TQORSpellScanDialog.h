/*
 * Walks a list of controls one error at a time through each control's TQORSpellLink, and reports
 * every step asynchronously through a single-shot timer. Execute resets the state and finds the
 * first error; Skip and Replace move on to the next. On each tick the timer calls the change
 * handler while the scan is active, and otherwise the finished handler with the canceled flag,
 * which it then clears. Control, Link and the error queries all resolve through FIndex, so they
 * refer to the control currently being scanned.
 */
#pragma once
// TEMPORARY stand-in until the scan branch is merged; deleted then.
#include "SpellDialogs/TQORSpellDialog.h"
#include "framework/TQORSpellLink.h"
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
using TQORSpellShowControl = std::function<void(QObject* Sender, QWidget* C, bool& AHandled)>;
using TQORSpellOnFinished = std::function<void(QObject* Sender, bool ACanceled)>;
using TQORSpellOnChange = std::function<void(QObject* Sender)>;
class TQORSpellScanDialog : public TQORSpellDialog
{
public:
    explicit TQORSpellScanDialog(QObject* AOwner = nullptr) : TQORSpellDialog(AOwner)
    {
        FTimer.setSingleShot(true);
        // One tick serves both kinds of report. Starting the timer while a tick is pending
        // restarts it, so steps in quick succession give a single report.
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            if (FActive) { if (FOnChange) FOnChange(this); }
            else { bool c = FCanceled; FCanceled = false; if (FOnFinished) FOnFinished(this, c); }
        });
    }
    bool ExecuteWithParent(QWidget*) override { return false; }
    bool Execute(const QList<QWidget*>& A)
    {
        // Cancelling and then resetting means a running scan's end is never reported: the tick
        // restarted by Next sees FActive and reports a change instead.
        Cancel(); FControls.clear(); for (auto* w : A) FControls << w; FIndex = 0; FActive = true; FCanceled = false;
        return Next(true);
    }
    bool Skip() { return FActive && Next(false); }
    // The replacement is written into the current error, then the scan moves on as Skip does.
    bool Replace(const QString& W) { if (auto* l = Link()) l->SetCaretError(W); return Skip(); }
    void Cancel() { if (FActive) { FActive = false; FCanceled = true; FTimer.start(1); } }
    void Suggest(QStringList& R) { if (auto* l = Link()) l->Suggest(R); }
    bool Active() const { return FActive; }
    // Null when the scan is inactive, when FIndex is past the end, or when the control has been
    // deleted.
    QWidget* Control() { return FActive && FIndex < FControls.size() ? FControls[FIndex].data() : nullptr; }
    bool IsOnError() { auto* l = Link(); return l && l->HasCaretError(); }
    QString ErrorText() { QString w; if (auto* l = Link()) l->GetCaretError(w); return w; }
    void SetOnChange(TQORSpellOnChange A) { FOnChange = std::move(A); }
    void SetOnFinished(TQORSpellOnFinished A) { FOnFinished = std::move(A); }
    void SetOnShowControl(TQORSpellShowControl A) { FOnShow = std::move(A); }
private:
    TQORSpellLink* Link() { QWidget* c = Control(); return c ? TQORSpellLink::GetFrom(c, SpellChecker()) : nullptr; }
    bool Next(bool AStart)
    {
        bool fresh = AStart;
        while (FIndex < FControls.size()) {
            TQORSpellLink* l = Link();
            // fresh is true at the start and for each new control, and false when the scan
            // continues within the same control.
            if (l && l->MoveToNextError(fresh)) {
                // The show handler may bring the control into view itself by setting the flag;
                // otherwise the control is shown and focused here.
                QWidget* c = Control(); bool h = false; if (FOnShow) FOnShow(this, c, h);
                if (!h) { c->show(); c->setFocus(); }
                FTimer.start(1); return true;
            }
            ++FIndex; fresh = true;
        }
        // Past the last control the scan ends, and the tick reports it finished with canceled
        // false.
        FActive = false; FTimer.start(1); return false;
    }
    QList<QPointer<QWidget>> FControls;
    qsizetype FIndex = 0;
    bool FActive = false, FCanceled = false;
    QTimer FTimer;
    TQORSpellOnChange FOnChange; TQORSpellOnFinished FOnFinished; TQORSpellShowControl FOnShow;
};
