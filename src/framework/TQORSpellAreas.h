#pragma once

#include "qorspell_export.h"

// Enumerates the pixel areas (from, to) of a line's spelling errors for painting.
class QORSPELL_EXPORT TQORSpellAreas
{
public:
    virtual ~TQORSpellAreas() = default;
    // Yields the next area, horizontal offsets relative to the line's x; false when done.
    virtual bool Next(int& AFrom, int& ATo) = 0;
};
