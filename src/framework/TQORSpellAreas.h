#pragma once

// Enumerates the pixel areas (from, to) of a line's spelling errors for painting.
class TQORSpellAreas
{
public:
    virtual ~TQORSpellAreas() = default;
    // Yields the next area, horizontal offsets relative to the line's x; false when done.
    virtual bool Next(int& AFrom, int& ATo) = 0;
};
