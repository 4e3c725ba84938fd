#include "SpellUtils/TQORWavePattern.h"

#include "platform/ColorToRGB.h"

#include <new>

namespace {

constexpr int KWaveWidth = 120; // 20 periods of the 6-pixel zigzag, so tiles join seamlessly
constexpr int KWaveHeight = 3;

}

QImage TQORWavePattern::Build(TColor C)
{
    QImage wave(KWaveWidth, KWaveHeight, QImage::Format_ARGB32_Premultiplied);
    if (wave.isNull())
        throw std::bad_alloc();

    const TColor rgb = ColorToRGB(C);
    const quint32 lit = 0xFF000000u | qRgb(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);

    // The row cursor bounces 0, 1, 2, 3, 2, 1, 0, ...; each column lights the cursor's row and
    // the one above it, which clips to a single row at both turning points.
    int y = 0;
    int step = 1;
    for (int x = 0; x < wave.width(); ++x) {
        for (int r = 0; r < wave.height(); ++r) {
            auto* row = reinterpret_cast<quint32*>(wave.scanLine(r));
            row[x] = (r == y || r == y - 1) ? lit : 0u;
        }
        y += step;
        if (y == 0 || y == wave.height())
            step = -step;
    }
    return wave;
}

const QImage& TQORWavePattern::Get(TColor C)
{
    if (!FWave.isNull() && C == FColor)
        return FWave;
    // Released first, so a build that fails leaves the cache empty and the next call retries.
    Release();
    FWave = Build(C);
    FColor = C;
    return FWave;
}

void TQORWavePattern::Release()
{
    FWave = QImage();
    FColor = clBlack;
}
