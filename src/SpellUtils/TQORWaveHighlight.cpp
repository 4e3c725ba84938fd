#include "SpellUtils/TQORWaveHighlight.h"

#include "platform/ColorToRGB.h"

#include <QPainter>
#include <QRect>

#include <algorithm>
#include <climits>
#include <new>

namespace {

constexpr int KWaveWidth = 120; // 20 periods of the 6-pixel zigzag, so tiles join seamlessly
constexpr int KWaveHeight = 3;

// Puts back what Draw changes on the caller's painter, also if a blit throws.
class TBlendScope
{
public:
    explicit TBlendScope(QPainter* APainter)
        : FPainter(APainter), FMode(APainter->compositionMode()), FOpacity(APainter->opacity())
    {
        // Every blit is a plain source-over of the pattern at full strength: unlit pixels keep
        // the destination, lit ones replace it, whatever mode or opacity the caller had set.
        FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        FPainter->setOpacity(1.0);
    }
    ~TBlendScope()
    {
        FPainter->setOpacity(FOpacity);
        FPainter->setCompositionMode(FMode);
    }
    TBlendScope(const TBlendScope&) = delete;
    TBlendScope& operator=(const TBlendScope&) = delete;

private:
    QPainter* FPainter;
    QPainter::CompositionMode FMode;
    qreal FOpacity;
};

}

QImage TQORWaveHighlight::InitBitmap(TColor C)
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

const QImage& TQORWaveHighlight::GetBitmap(TColor C)
{
    if (!FWave.isNull() && C == FColor)
        return FWave;
    // Released first, so a build that fails leaves the cache empty and the next call retries.
    FWave = QImage();
    FWave = InitBitmap(C);
    FColor = C;
    return FWave;
}

void TQORWaveHighlight::Draw(QPainter* ADC, int X1, int X2, int Y, const QRect* R, TColor C)
{
    if (!ADC || !ADC->isActive())
        return;
    const QImage& bitmap = GetBitmap(C);
    const qint64 W = bitmap.width();
    const qint64 H = bitmap.height();

    // 64-bit throughout, so that spans and clip rectangles anywhere in int range cannot
    // overflow. QRect's right and bottom are inclusive: the first column and row past the clip
    // are right() + 1 and bottom() + 1.
    qint64 x1 = X1;
    qint64 x2 = X2;
    qint64 y = Y;
    qint64 sx = 0;
    qint64 sy = 0;
    qint64 bh = H;
    if (R) {
        const qint64 left = R->left();
        if (x1 < left) {
            // Start inside the pattern where an unclipped draw would be at the clip's edge.
            sx = (left - x1) % W;
            x1 = left;
        }
        x2 = std::min(x2, qint64(R->right()) + 1);
        if (R->top() > y) {
            sy = R->top() - y;
            y = R->top();
        }
        bh = std::min(H - sy, qint64(R->bottom()) + 1 - y);
        if (bh < 1)
            return;
    }
    // Rows past INT_MAX cannot be addressed on any device.
    bh = std::min(bh, qint64(INT_MAX) - y + 1);
    if (x1 >= x2)
        return;

    const TBlendScope blend(ADC);
    while (x1 < x2) {
        const qint64 w = std::min(W - sx, x2 - x1);
        ADC->drawImage(QRect(int(x1), int(y), int(w), int(bh)), bitmap,
                       QRect(int(sx), int(sy), int(w), int(bh)));
        sx = 0;
        x1 += w;
    }
}

void TQORWaveHighlight::Draw(QPaintDevice* ACanvas, int X1, int X2, int Y, const QRect* R, TColor C)
{
    if (!ACanvas)
        return;
    QPainter painter;
    if (!painter.begin(ACanvas))
        return;
    Draw(&painter, X1, X2, Y, R, C);
}

void TQORWaveHighlight::Finalize()
{
    FWave = QImage();
    FColor = clBlack;
}
