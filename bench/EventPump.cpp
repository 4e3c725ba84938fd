#include "EventPump.h"

#include "LiveEdit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

namespace {

// Counts every event delivered in the process, to tell when a pass of the loop found nothing.
class EventCounter final : public QObject
{
public:
    qint64 Count = 0;

protected:
    bool eventFilter(QObject*, QEvent*) override
    {
        ++Count;
        return false;
    }
};

const EventCounter& Counter()
{
    static EventCounter* counter = [] {
        auto* result = new EventCounter;
        result->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(result);
        return result;
    }();
    return *counter;
}

}

void ProcessUntilIdle()
{
    const EventCounter& counter = Counter();
    // Bounded, in case something keeps posting (a widget laying out a long text in the background).
    for (int pass = 0; pass < 10000; ++pass) {
        const qint64 before = counter.Count;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (counter.Count == before)
            return;
    }
}

bool ProcessUntilPainted(const LiveEdit& AEdit, qint64 APaints)
{
    QElapsedTimer clock;
    clock.start();
    while (AEdit.Paints() <= APaints) {
        // The update request that paints is a posted event; delivering the posted events alone
        // stops right after it, before the widget's background timers run.
        QCoreApplication::sendPostedEvents();
        if (AEdit.Paints() > APaints)
            break;
        if (clock.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}
