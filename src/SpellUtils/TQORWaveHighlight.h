#pragma once

#include "platform/TColor.h"
#include "qorspell_export.h"

#include <QImage>

class QPaintDevice;
class QPainter;
class QRect;

// Paints the wavy line under a misspelled word by tiling a small pattern, cached for the colour
// used last. Class-wide state only; like all painting it belongs to the GUI thread.
class QORSPELL_EXPORT TQORWaveHighlight
{
public:
    TQORWaveHighlight() = delete;

    // Paints the columns X1 up to (not including) X2 with the wave's top row at Y, clipped to R
    // when given, in colour C. Pattern column 0 stays at X1 whatever the clip. The painter is
    // left as it was given.
    static void Draw(QPainter* ADC, int X1, int X2, int Y, const QRect* R, TColor C);
    // The same on a paint device (an image, a widget in its paint event), through a painter of
    // its own; a device that cannot be painted on now is left alone.
    static void Draw(QPaintDevice* ACanvas, int X1, int X2, int Y, const QRect* R, TColor C);

    // Releases the cached pattern; run by the package's shutdown.
    static void Finalize();

private:
    static QImage FWave;   // empty until the first draw; defined with the package start-up
    static TColor FColor;  // the colour FWave was built for, as the caller gave it
};
