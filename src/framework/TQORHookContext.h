#pragma once

#include "qorspell_export.h"

class QEvent;
class QObject;
class TQORWindowProc;

// Given to a hook procedure with each event: lets the procedure deliver the event to the
// control's own handling now, to act after it (paint over what the control painted).
class QORSPELL_EXPORT TQORHookContext
{
public:
    TQORHookContext(TQORWindowProc& AHook, QObject* AReceiver)
        : FHook(AHook), FReceiver(AReceiver)
    {
    }

    // Runs the control's own handling of AEvent (and the filters after this hook) at once.
    void CallPrev(QEvent* AEvent);
    QObject* Receiver() const { return FReceiver; }

private:
    TQORWindowProc& FHook;
    QObject* FReceiver;
};
