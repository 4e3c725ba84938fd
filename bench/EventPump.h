#pragma once

#include <QtGlobal>

class LiveEdit;

// Driving the event loop the way a running application would, without waiting on a clock.

// Delivers events until a whole pass delivers none: posted events (the adapter's caret check and
// redraw, the widget's update requests and so its paint) and due timers.
void ProcessUntilIdle();

// Delivers events until AEdit's viewport has painted more than APaints times; false when it
// does not within a few seconds.
bool ProcessUntilPainted(const LiveEdit& AEdit, qint64 APaints);
