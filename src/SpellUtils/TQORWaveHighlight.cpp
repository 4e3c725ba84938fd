#include "SpellUtils/TQORWaveHighlight.h"

#include "SpellUtils/TQORWavePattern.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRect>
#include <QTransform>

#include <algorithm>
#include <climits>
#include <cmath>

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

// Lets a painter take coordinates in device pixels for as long as it lives.
class TDevicePixelsScope
{
public:
    explicit TDevicePixelsScope(QPainter* APainter)
        : FPainter(APainter), FWorld(APainter->worldTransform()), FWorldEnabled(APainter->worldMatrixEnabled())
    {
        // The device transform is the world transform followed by the rest (window, viewport,
        // the device's pixel ratio); a world transform that undoes the rest leaves device pixels.
        const QTransform world = FWorldEnabled ? FWorld : QTransform();
        FPainter->setWorldTransform(FPainter->deviceTransform().inverted() * world);
    }
    ~TDevicePixelsScope()
    {
        FPainter->setWorldTransform(FWorld);
        FPainter->setWorldMatrixEnabled(FWorldEnabled);
    }
    TDevicePixelsScope(const TDevicePixelsScope&) = delete;
    TDevicePixelsScope& operator=(const TDevicePixelsScope&) = delete;

private:
    QPainter* FPainter;
    QTransform FWorld;
    bool FWorldEnabled;
};

// Device columns are built and blitted this many at a time.
constexpr qint64 KScaledChunk = 256;

// The first device pixel whose centre lies at or past a pixel edge AValue: a device pixel is
// part of a pixel's area when its centre is.
qint64 ToDevice(qint64 AValue, qreal AScale, qreal AOffset)
{
    return qint64(std::ceil(std::clamp(AValue * AScale + AOffset, qreal(INT_MIN), qreal(INT_MAX)) - 0.5));
}

// The wave on a device with more than one device pixel per pixel (a high-DPI screen), when the
// painter only scales by that ratio: at the device's own resolution, where scaling the tile would
// make every pixel of it a block.
void DrawScaled(QPainter* ADC, int X1, int X2, int Y, const QRect* R, TColor C)
{
    const QTransform toDevice = ADC->deviceTransform();
    const qreal scale = toDevice.m11();
    qint64 x1 = X1;
    qint64 x2 = X2;
    qint64 top = Y;
    qint64 bottom = qint64(Y) + 3;
    if (R) {
        x1 = std::max(x1, qint64(R->left()));
        x2 = std::min(x2, qint64(R->right()) + 1);
        top = std::max(top, qint64(R->top()));
        bottom = std::min(bottom, qint64(R->bottom()) + 1);
    }
    if (x1 >= x2 || top >= bottom)
        return;
    const qint64 left = ToDevice(x1, scale, toDevice.dx());
    const qint64 right = ToDevice(x2, scale, toDevice.dx());
    const qint64 waveTop = ToDevice(Y, scale, toDevice.dy());
    const qint64 waveHeight = ToDevice(qint64(Y) + 3, scale, toDevice.dy()) - waveTop;
    const qint64 rowFrom = ToDevice(top, scale, toDevice.dy());
    const qint64 rowTo = ToDevice(bottom, scale, toDevice.dy());
    if (left >= right || rowFrom >= rowTo || waveHeight < 1)
        return;
    // The phase stays with X1, whatever the clip, in pixels: the wave starts there.
    const qreal start = X1 * scale + toDevice.dx();

    const TBlendScope blend(ADC);
    const TDevicePixelsScope devicePixels(ADC);
    for (qint64 x = left; x < right; x += KScaledChunk) {
        const int width = int(std::min(KScaledChunk, right - x));
        const QImage piece = TQORWavePattern::BuildScaled(C, scale, qreal(x) - start, width, int(waveHeight));
        ADC->drawImage(QRect(int(x), int(rowFrom), width, int(rowTo - rowFrom)), piece,
                       QRect(0, int(rowFrom - waveTop), width, int(rowTo - rowFrom)));
    }
}

// Whether ADC paints on a device of more than one device pixel per pixel and only scales by that.
// The device is the paint engine's: a widget that paints into another device (QWidget::render,
// the window's backing store) has a painter whose device() is the widget.
bool PaintsScaled(QPainter* ADC)
{
    const QPaintEngine* engine = ADC->paintEngine();
    const QPaintDevice* device = engine && engine->paintDevice() ? engine->paintDevice() : ADC->device();
    const qreal ratio = device ? device->devicePixelRatio() : 1.0;
    if (qFuzzyCompare(ratio, 1.0))
        return false;
    const QTransform toDevice = ADC->deviceTransform();
    return toDevice.type() <= QTransform::TxScale && qFuzzyCompare(toDevice.m11(), ratio)
           && qFuzzyCompare(toDevice.m22(), ratio);
}

}

void TQORWaveHighlight::Draw(QPainter* ADC, int X1, int X2, int Y, const QRect* R, TColor C)
{
    if (!ADC || !ADC->isActive())
        return;
    if (PaintsScaled(ADC)) {
        DrawScaled(ADC, X1, X2, Y, R, C);
        return;
    }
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
