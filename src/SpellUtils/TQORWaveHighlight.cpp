#include "SpellUtils/TQORWaveHighlight.h"

#include "SpellUtils/TQORWavePattern.h"

#include <QPainter>
#include <QRect>

#include <algorithm>
#include <climits>

namespace {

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

void TQORWaveHighlight::Draw(QPainter* ADC, int X1, int X2, int Y, const QRect* R, TColor C)
{
    if (!ADC || !ADC->isActive())
        return;
    const QImage& bitmap = TQORWavePattern(FWave, FColor).Get(C);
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
    TQORWavePattern(FWave, FColor).Release();
}
