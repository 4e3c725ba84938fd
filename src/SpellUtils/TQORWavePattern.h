#pragma once

#include "platform/TColor.h"
#include "qorspell_export.h"

#include <QImage>

// The tile that TQORWaveHighlight repeats under a misspelled word, and the one-entry cache that
// keeps it for the colour used last. Internal: the painter owns the cache's storage (class
// variables that live as long as the package), and a test can bind storage of its own.
class QORSPELL_AUTOTEST_EXPORT TQORWavePattern
{
public:
    TQORWavePattern(QImage& AWave, TColor& AColor) : FWave(AWave), FColor(AColor) {}

    // A new tile in colour C: lit pixels opaque, the others fully transparent.
    static QImage Build(TColor C);
    // The wave for a device of AScale device pixels per pixel, in colour C: AWidth device
    // columns, the first of which starts AFirst device pixels right of where the wave starts,
    // and the wave's AHeight device rows. Its zigzag keeps the period and phase in pixels and
    // spans the height, drawn with lines one device pixel wide.
    static QImage BuildScaled(TColor C, qreal AScale, qreal AFirst, int AWidth, int AHeight);
    // The cached tile, built again only when C is not the colour it was built for.
    const QImage& Get(TColor C);
    // Empties the cache; the next Get builds again.
    void Release();

private:
    QImage& FWave;  // empty until the first Get
    TColor& FColor; // the colour FWave was built for, as the caller gave it
};
