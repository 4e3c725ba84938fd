#include "SpellDialogs/TAsyncNotifier.h"

#include "SpellDialogs/TQORSpellScanDialog.h"
#include "framework/TQORSpellLink.h"

#include <QTimer>

namespace {
// The soonest a notification comes: never from inside the request.
constexpr int KMinDelay = 1;
}

TAsyncNotifier::TAsyncNotifier(TQORSpellScanDialog* ADialog)
    : FDialog(ADialog)
    , FTimer(std::make_unique<QTimer>())
    , FAlive(FTimer.get())
{
    // Single-shot, so that nothing of the timer runs after the tick: a handler may destroy the
    // controller, and this notifier and its timer with it, from within the tick.
    FTimer->setSingleShot(true);
    QObject::connect(FTimer.get(), &QTimer::timeout, FTimer.get(), [this] { TimerTick(); });
}

TAsyncNotifier::~TAsyncNotifier() = default;

void TAsyncNotifier::ConnectLink(QWidget* C)
{
    if (TQORSpellLink* link = TQORSpellLink::GetFrom(C, nullptr)) {
        const QPointer<QTimer> alive = FAlive;
        const QPointer<TQORSpellLink> sender(link);
        link->SetScanNotifier([this, alive, sender] {
            if (alive)
                ScanNotify(sender);
        });
    }
}

void TAsyncNotifier::ResetLink(QWidget* C)
{
    if (TQORSpellLink* link = TQORSpellLink::GetFrom(C, nullptr))
        link->ResetScanNotifier();
}

void TAsyncNotifier::ChangedAsync(int ADelay)
{
    const int delay = qMax(KMinDelay, ADelay);
    if (FTimer->isActive() && delay >= FTimer->interval())
        FTimer->start(); // the same interval, counted from now
    else
        FTimer->start(delay);
    FChanged = true;
}

void TAsyncNotifier::ResetState()
{
    FTimer->stop();
    FChanged = false;
}

void TAsyncNotifier::ScanNotify(QObject*)
{
    ChangedAsync(FDialog->Delay());
}

bool TAsyncNotifier::Pending() const
{
    return FChanged && FTimer->isActive();
}

int TAsyncNotifier::Interval() const
{
    return FTimer->interval();
}

void TAsyncNotifier::TimerTick()
{
    if (!FChanged) {
        ResetState();
        return;
    }
    ResetState();
    // The tick reports the state it finds, not the request that armed it. The handlers are
    // copies: one may replace itself, or destroy the controller, while it runs.
    const QPointer<QTimer> alive = FAlive;
    TQORSpellScanDialog* dialog = FDialog;
    if (dialog->FActive) {
        if (const TQORSpellOnChange handler = dialog->FOnChange)
            handler(dialog);
    } else {
        if (const TQORSpellOnFinished handler = dialog->FOnFinished)
            handler(dialog, dialog->FCanceled);
        if (!alive)
            return;
        dialog->FCanceled = false;
    }
    // What the handler asked for (a Skip from OnChange) is reported by nothing.
    if (alive)
        ResetState();
}
