#pragma once

#include "qorspell_export.h"

#include <QPointer>
#include <memory>

class QObject;
class QTimer;
class QWidget;
class TQORSpellScanDialog;

// Delivers the scan controller's OnChange and OnFinished from a timer tick, never from inside the
// operation that asked for them, and merges a burst of requests into one call. It also hands the
// links of scanned controls the callback through which they report changes.
class QORSPELL_AUTOTEST_EXPORT TAsyncNotifier
{
public:
    explicit TAsyncNotifier(TQORSpellScanDialog* ADialog);
    ~TAsyncNotifier();
    TAsyncNotifier(const TAsyncNotifier&) = delete;
    TAsyncNotifier& operator=(const TAsyncNotifier&) = delete;

    // C's link, if it has one, reports its changes to this notifier from now on.
    void ConnectLink(QWidget* C);
    // C's link, if it has one, reports its changes no more.
    void ResetLink(QWidget* C);
    // Asks for a notification ADelay ms from now (at least 1 ms); a request while one is pending
    // moves the tick to the sooner of the pending interval and ADelay, counted from now.
    void ChangedAsync(int ADelay);
    // Drops a pending notification.
    void ResetState();
    // A link reports a change: a notification after the controller's Delay.
    void ScanNotify(QObject* Sender);

    // For tests: whether a notification is pending, and in how many ms the timer ticks.
    bool Pending() const;
    int Interval() const;

private:
    void TimerTick();

    TQORSpellScanDialog* FDialog;
    std::unique_ptr<QTimer> FTimer;
    // The links hold a callback into this notifier; it reads null once the notifier is gone,
    // should a link outlive the controller's reset of it.
    QPointer<QTimer> FAlive;
    bool FChanged = false;
};
