#pragma once

#include "qorspell_export.h"

// Handed by a link to its host's GetLayout: yields the errors of a fragment and collects their
// pixel areas.
class QORSPELL_EXPORT TQORAreaAdder
{
public:
    virtual ~TQORAreaAdder() = default;
    // The next error: its start (a position in the whole text) and its length; false when done.
    virtual bool NextError(int& AStart, int& ACount) = 0;
    // One pixel area of an error, horizontal offsets relative to the x the link draws at.
    virtual void AddArea(int AFrom, int ATo) = 0;
};
