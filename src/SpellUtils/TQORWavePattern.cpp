#include "SpellUtils/TQORWavePattern.h"

#include "platform/ColorToRGB.h"

#include <QtMath>

#include <algorithm>
#include <new>

namespace {

constexpr int KWaveWidth = 120; // 20 periods of the 6-pixel zigzag, so tiles join seamlessly
constexpr int KWaveHeight = 3;
constexpr int KPeriod = 6;

quint32 Lit(TColor C)
{
    const TColor rgb = ColorToRGB(C);
    return 0xFF000000u | qRgb(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// The zigzag's centre line, in pixels below the wave's top at AX pixels right of its start:
// the line along which Build's tile lights its pixels, at the top (0) at AX = 0.5 and at the
// bottom (3) at AX = 3.5.
qreal CentreLine(qreal AX)
{
    const qreal t = AX - 0.5 - KPeriod * std::floor((AX - 0.5) / KPeriod);
    return t <= KPeriod / 2 ? t : KPeriod - t;
}


}

QImage TQORWavePattern::Build(TColor C)
{
    QImage wave(KWaveWidth, KWaveHeight, QImage::Format_ARGB32_Premultiplied);
    if (wave.isNull())
        throw std::bad_alloc();

    const quint32 lit = Lit(C);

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

QImage TQORWavePattern::BuildScaled(TColor C, qreal AScale, qreal AFirst, int AWidth, int AHeight)
{
    QImage wave(AWidth, AHeight, QImage::Format_ARGB32_Premultiplied);
    if (wave.isNull())
        throw std::bad_alloc();
    wave.fill(0u);
    const quint32 lit = Lit(C);
    // Each device column lights the row the centre line crosses at its middle, and where the
    // line steps more than one row to the next column, the row between: a line one device
    // pixel wide and unbroken, whatever the ratio does to its slope.
    const qreal rowsPerPixel = qreal(AHeight) / KWaveHeight;
    const auto rowAt = [&](int AColumn) {
        const qreal y = CentreLine((AFirst + AColumn + 0.5) / AScale) * rowsPerPixel;
        return std::clamp(int(std::floor(y)), 0, AHeight - 1);
    };
    int row = rowAt(0);
    for (int x = 0; x < AWidth; ++x) {
        const int next = rowAt(x + 1);
        const int first = std::min(row, next + 1);
        const int last = std::max(row, next - 1);
        for (int r = first; r <= last; ++r)
            reinterpret_cast<quint32*>(wave.scanLine(r))[x] = lit;
        row = next;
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
