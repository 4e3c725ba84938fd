#include "SpellUtils/TQORWaveHighlight.h"
#include "SpellUtils/TQORWavePattern.h"
#include "platform/ColorToRGB.h"

#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPalette>
#include <QtMath>
#include <QtTest>

#include <algorithm>
#include <climits>
#include <optional>

namespace {

// The zigzag as the user sees it, written independently of how the painter builds it.
bool IsLit(qint64 AColumn, int ARow)
{
    static const bool lit[6][3] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 1}, {0, 0, 1}, {0, 1, 1}, {1, 1, 0}};
    return lit[AColumn % 6][ARow];
}

QRgb Opaque(TColor AColor)
{
    return qRgb(AColor & 0xFF, (AColor >> 8) & 0xFF, (AColor >> 16) & 0xFF);
}

// Opaque, different at every pixel and never pure red, so a pixel painted in the wrong place,
// or an unlit pixel that was touched, shows.
QImage Background(int AWidth = 320, int AHeight = 16)
{
    QImage image(AWidth, AHeight, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < AHeight; ++y)
        for (int x = 0; x < AWidth; ++x)
            image.setPixel(x, y, qRgb((x * 7) & 0xFF, (x + y * 40) & 0xFF, 0x80));
    return image;
}

// What a draw must leave: the wave in phase with X1 over [X1, X2) x [Y, Y + 3), inside the clip.
QImage Expected(QImage AImage, int X1, int X2, int Y, const std::optional<QRect>& AClip, QRgb AColor)
{
    for (int py = 0; py < AImage.height(); ++py) {
        for (int px = 0; px < AImage.width(); ++px) {
            const qint64 column = qint64(px) - X1;
            const int row = py - Y;
            if (column < 0 || px >= X2 || row < 0 || row > 2 || (AClip && !AClip->contains(px, py)))
                continue;
            if (IsLit(column, row))
                AImage.setPixel(px, py, AColor);
        }
    }
    return AImage;
}

QImage Drawn(int X1, int X2, int Y, const std::optional<QRect>& AClip, TColor AColor, QImage AImage = Background())
{
    QPainter painter(&AImage);
    TQORWaveHighlight::Draw(&painter, X1, X2, Y, AClip ? &*AClip : nullptr, AColor);
    painter.end();
    return AImage;
}

// Device pixel ratio ARatio: an image of AWidth x AHeight pixels at that ratio, the wave drawn
// on it through a painter in pixels, as a widget on a high-DPI screen paints.
QImage BackgroundAt(qreal ARatio, int AWidth = 160, int AHeight = 16)
{
    QImage image = Background(qCeil(AWidth * ARatio), qCeil(AHeight * ARatio));
    image.setDevicePixelRatio(ARatio);
    return image;
}

QImage DrawnAt(qreal ARatio, int X1, int X2, int Y, const std::optional<QRect>& AClip)
{
    QImage image = BackgroundAt(ARatio);
    QPainter painter(&image);
    TQORWaveHighlight::Draw(&painter, X1, X2, Y, AClip ? &*AClip : nullptr, clRed);
    painter.end();
    return image;
}

// Whether device pixel (AColumn, ARow) at ARatio overlaps a pixel that the wave lights at ratio 1.
bool OverlapsTheWave(qreal ARatio, int AColumn, int ARow, int X1, int X2, int Y)
{
    const QRectF device(AColumn / ARatio, ARow / ARatio, 1 / ARatio, 1 / ARatio);
    for (int px = qFloor(device.left()); px < device.right(); ++px)
        for (int py = qFloor(device.top()); py < device.bottom(); ++py)
            if (px >= X1 && px < X2 && py >= Y && py < Y + 3 && IsLit(px - X1, py - Y))
                return true;
    return false;
}

struct Blit
{
    QRect Target;
    QRect Source;
    QPainter::CompositionMode Mode;
    qreal Opacity;
};

// Records the image blits a painter sends, with the painter's blending state at that moment.
class BlitRecorder : public QPaintEngine
{
public:
    BlitRecorder() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF& ATarget, const QImage&, const QRectF& ASource, Qt::ImageConversionFlags) override
    {
        Blits.append({ATarget.toRect(), ASource.toRect(), painter()->compositionMode(), painter()->opacity()});
    }
    Type type() const override { return User; }

    QList<Blit> Blits;
};

class RecordingDevice : public QPaintDevice
{
public:
    QPaintEngine* paintEngine() const override { return &FEngine; }
    const QList<Blit>& Blits() const { return FEngine.Blits; }

protected:
    int metric(PaintDeviceMetric AMetric) const override
    {
        switch (AMetric) {
        case PdmWidth:
        case PdmWidthMM:
            return 1000;
        case PdmHeight:
        case PdmHeightMM:
            return 100;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(AMetric);
        }
    }

private:
    mutable BlitRecorder FEngine;
};

}

Q_DECLARE_METATYPE(std::optional<QRect>)

class tst_WaveHighlight : public QObject
{
    Q_OBJECT

    QPalette FDefaultPalette;

private slots:
    void initTestCase() { FDefaultPalette = QGuiApplication::palette(); }
    // Every case starts as the process does: nothing cached, default palette.
    void init() { TQORWaveHighlight::Finalize(); }
    void cleanup() { QGuiApplication::setPalette(FDefaultPalette); }

    void pattern_data();
    void pattern();
    void pixels_data();
    void pixels();
    void blits_data();
    void blits();
    void callersPainterStateIsKept();
    void highDpi_data();
    void highDpi();
    void highDpiThroughATranslatedPainter();
    void paintDeviceForm();
    void blackAsTheFirstColour();
    void cacheRebuildsOnlyForANewColour();
    void systemColourIsResolvedWhenBuilt();
    void colorToRGB_data();
    void colorToRGB();
    void systemColourWithoutRole();
    void fallbackIsQtsDefaultPalette();
};

void tst_WaveHighlight::pattern_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<quint32>("lit");
    QTest::newRow("red") << clRed << 0xFFFF0000u;
    QTest::newRow("blue") << clBlue << 0xFF0000FFu;
    QTest::newRow("mixed bytes") << TColor(0x00563412) << 0xFF123456u;
    QTest::newRow("black") << clBlack << 0xFF000000u;
}

void tst_WaveHighlight::pattern()
{
    QFETCH(TColor, color);
    QFETCH(quint32, lit);
    const QImage wave = TQORWavePattern::Build(color);
    QCOMPARE(wave.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(wave.size(), QSize(120, 3));
    for (int y = 0; y < 3; ++y) {
        const auto* row = reinterpret_cast<const quint32*>(wave.constScanLine(y));
        for (int x = 0; x < 120; ++x)
            QVERIFY2(row[x] == (IsLit(x, y) ? lit : 0u), qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
    }
}

void tst_WaveHighlight::pixels_data()
{
    QTest::addColumn<int>("x1");
    QTest::addColumn<int>("x2");
    QTest::addColumn<int>("y");
    QTest::addColumn<std::optional<QRect>>("clip");
    const std::optional<QRect> none;
    const int x1 = 5;
    const int y = 6;

    QTest::newRow("empty span") << x1 << x1 << y << none;
    QTest::newRow("reversed span") << 200 << 100 << y << none;
    QTest::newRow("300 px, three tiles") << x1 << x1 + 300 << y << none;
    QTest::newRow("starts left of the image") << -53 << 250 << y << none;
    QTest::newRow("top row above the image") << x1 << 200 << -1 << none;
    QTest::newRow("clip wider than the span") << x1 << 250 << y << std::optional(QRect(0, 0, 320, 16));
    QTest::newRow("clip left at x1 + 7") << x1 << x1 + 300 << y << std::optional(QRect(x1 + 7, 0, 320, 16));
    QTest::newRow("clip left at x1 + 127") << x1 << x1 + 300 << y << std::optional(QRect(x1 + 127, 0, 320, 16));
    QTest::newRow("clip left one tile on") << x1 << x1 + 300 << y << std::optional(QRect(x1 + 120, 0, 320, 16));
    QTest::newRow("clip left two tiles on") << x1 << x1 + 300 << y << std::optional(QRect(x1 + 240, 0, 320, 16));
    QTest::newRow("clip right") << x1 << x1 + 300 << y << std::optional(QRect(0, 0, 131, 16));
    QTest::newRow("clip both sides") << x1 << x1 + 300 << y << std::optional(QRect(x1 + 9, 0, 200, 16));
    QTest::newRow("clip top at y + 1") << x1 << x1 + 300 << y << std::optional(QRect(0, y + 1, 320, 10));
    QTest::newRow("clip top at y + 2") << x1 << x1 + 300 << y << std::optional(QRect(0, y + 2, 320, 10));
    QTest::newRow("clip top at y + 3") << x1 << x1 + 300 << y << std::optional(QRect(0, y + 3, 320, 10));
    QTest::newRow("clip bottom at y + 1") << x1 << x1 + 300 << y << std::optional(QRect(0, 0, 320, y + 1));
    QTest::newRow("clip bottom at y") << x1 << x1 + 300 << y << std::optional(QRect(0, 0, 320, y));
    QTest::newRow("clip empty") << x1 << x1 + 300 << y << std::optional(QRect(40, y, 0, 3));
    QTest::newRow("start at INT_MIN") << INT_MIN << 300 << y << std::optional(QRect(0, 0, 320, 16));
    QTest::newRow("end at INT_MAX") << x1 << INT_MAX << y << std::optional(QRect(0, 0, 320, 16));
    QTest::newRow("clip reaching INT_MAX") << x1 << x1 + 300 << y << std::optional(QRect(QPoint(x1 + 3, 0), QPoint(INT_MAX, INT_MAX)));
}

// The wave is where it belongs and nothing else changes: lit pixels take the colour, unlit
// ones keep the destination, and a clip cuts the unclipped wave without shifting its phase.
void tst_WaveHighlight::pixels()
{
    QFETCH(int, x1);
    QFETCH(int, x2);
    QFETCH(int, y);
    QFETCH(std::optional<QRect>, clip);
    QCOMPARE(Drawn(x1, x2, y, clip, clRed), Expected(Background(), x1, x2, y, clip, Opaque(clRed)));
}

void tst_WaveHighlight::blits_data()
{
    QTest::addColumn<int>("x1");
    QTest::addColumn<int>("x2");
    QTest::addColumn<std::optional<QRect>>("clip");
    QTest::addColumn<QList<QRect>>("targets");
    QTest::addColumn<QList<QRect>>("sources");
    const int y = 10;

    QTest::newRow("empty span") << 5 << 5 << std::optional<QRect>() << QList<QRect>{} << QList<QRect>{};
    QTest::newRow("300 px") << 5 << 305 << std::optional<QRect>()
                            << QList<QRect>{{5, y, 120, 3}, {125, y, 120, 3}, {245, y, 60, 3}}
                            << QList<QRect>{{0, 0, 120, 3}, {0, 0, 120, 3}, {0, 0, 60, 3}};
    QTest::newRow("clip left at x1 + 7") << 5 << 305 << std::optional(QRect(12, 0, 500, 50))
                                         << QList<QRect>{{12, y, 113, 3}, {125, y, 120, 3}, {245, y, 60, 3}}
                                         << QList<QRect>{{7, 0, 113, 3}, {0, 0, 120, 3}, {0, 0, 60, 3}};
    QTest::newRow("clip left two tiles on") << 5 << 305 << std::optional(QRect(245, 0, 500, 50))
                                            << QList<QRect>{{245, y, 60, 3}} << QList<QRect>{{0, 0, 60, 3}};
    QTest::newRow("clip right and top") << 5 << 305 << std::optional(QRect(0, y + 1, 200, 50))
                                        << QList<QRect>{{5, y + 1, 120, 2}, {125, y + 1, 75, 2}}
                                        << QList<QRect>{{0, 1, 120, 2}, {0, 1, 75, 2}};
    QTest::newRow("clip below the wave") << 5 << 305 << std::optional(QRect(0, y + 3, 500, 50))
                                         << QList<QRect>{} << QList<QRect>{};
    QTest::newRow("far left start") << INT_MIN << 100 << std::optional(QRect(0, 0, 500, 50))
                                    << QList<QRect>{{0, y, 100, 3}} << QList<QRect>{{8, 0, 100, 3}};
}

// One blit per tile at most, each a source-over at full strength, whatever the caller's painter
// was set to.
void tst_WaveHighlight::blits()
{
    QFETCH(int, x1);
    QFETCH(int, x2);
    QFETCH(std::optional<QRect>, clip);
    QFETCH(QList<QRect>, targets);
    QFETCH(QList<QRect>, sources);

    RecordingDevice device;
    QPainter painter(&device);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setOpacity(0.5);
    TQORWaveHighlight::Draw(&painter, x1, x2, 10, clip ? &*clip : nullptr, clRed);

    QCOMPARE(device.Blits().size(), targets.size());
    for (qsizetype i = 0; i < targets.size(); ++i) {
        const Blit& blit = device.Blits().at(i);
        QCOMPARE(blit.Target, targets.at(i));
        QCOMPARE(blit.Source, sources.at(i));
        QCOMPARE(blit.Mode, QPainter::CompositionMode_SourceOver);
        QCOMPARE(blit.Opacity, 1.0);
    }
    QCOMPARE(painter.compositionMode(), QPainter::CompositionMode_Source);
    QCOMPARE(painter.opacity(), 0.5);
}

// A painter left in a replacing mode at half strength would wipe the unlit pixels and fade the
// lit ones; the wave still blends as a plain overlay and the painter comes back unchanged.
void tst_WaveHighlight::callersPainterStateIsKept()
{
    QImage image = Background();
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setOpacity(0.5);
    painter.setClipRect(QRect(0, 0, 100, 16));
    TQORWaveHighlight::Draw(&painter, 5, 305, 6, nullptr, clRed);
    QCOMPARE(painter.compositionMode(), QPainter::CompositionMode_Source);
    QCOMPARE(painter.opacity(), 0.5);
    QCOMPARE(painter.clipRegion(), QRegion(0, 0, 100, 16));
    painter.end();
    QCOMPARE(image, Expected(Background(), 5, 305, 6, QRect(0, 0, 100, 16), Opaque(clRed)));
}

void tst_WaveHighlight::highDpi_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("x1");
    QTest::addColumn<int>("x2");
    QTest::addColumn<int>("y");
    QTest::addColumn<std::optional<QRect>>("clip");
    for (const qreal ratio : {2.0, 1.5}) {
        const QByteArray name = QByteArray::number(ratio);
        QTest::addRow("%s, even start", name.constData()) << ratio << 4 << 140 << 6 << std::optional(QRect(9, 0, 100, 16));
        QTest::addRow("%s, odd start", name.constData()) << ratio << 5 << 131 << 5 << std::optional(QRect(0, 0, 60, 16));
        QTest::addRow("%s, starts left of the image", name.constData())
            << ratio << -53 << 150 << 7 << std::optional(QRect(3, 0, 300, 16));
        QTest::addRow("%s, clip top at y + 1", name.constData())
            << ratio << 5 << 131 << 6 << std::optional(QRect(0, 7, 300, 10));
        QTest::addRow("%s, clip bottom at y + 2", name.constData())
            << ratio << 5 << 131 << 6 << std::optional(QRect(0, 0, 300, 8));
    }
}

// At a device pixel ratio above 1 the wave is drawn at the device's resolution: where the
// ratio-1 wave is, as high, in the same phase, its zigzag a line one device pixel wide (not the
// ratio-1 pattern with its pixels made blocks); a clip cuts it without moving it.
void tst_WaveHighlight::highDpi()
{
    QFETCH(qreal, ratio);
    QFETCH(int, x1);
    QFETCH(int, x2);
    QFETCH(int, y);
    QFETCH(std::optional<QRect>, clip);
    const QImage background = BackgroundAt(ratio);
    const QImage wave = DrawnAt(ratio, x1, x2, y, std::nullopt);
    const QRgb red = Opaque(clRed);
    // A device pixel belongs to a pixel's area when its centre does.
    const auto device = [ratio](int AEdge) { return qCeil(AEdge * ratio - 0.5); };
    const int top = device(y);
    const int bottom = device(y + 3); // exclusive
    QCOMPARE(wave.devicePixelRatio(), ratio);

    QList<int> firstLit;
    QList<int> lastLit;
    for (int column = 0; column < wave.width(); ++column) {
        int first = -1;
        int last = -1;
        for (int row = 0; row < wave.height(); ++row) {
            if (wave.pixel(column, row) == background.pixel(column, row))
                continue;
            QCOMPARE(wave.pixel(column, row), red);
            QVERIFY2(OverlapsTheWave(ratio, column, row, x1, x2, y), qPrintable(QStringLiteral("pixel %1,%2").arg(column).arg(row)));
            QVERIFY2(last < 0 || last == row - 1, qPrintable(QStringLiteral("column %1 has a gap").arg(column)));
            if (first < 0)
                first = row;
            last = row;
        }
        const qreal centre = (column + 0.5) / ratio;
        if (centre < x1 || centre >= x2)
            continue;
        // One device pixel wide: one pixel a column where the line is steep as at ratio 2, at
        // most two where the slope is not a whole number of pixels a column.
        QVERIFY2(first >= 0, qPrintable(QStringLiteral("column %1 is empty").arg(column)));
        QVERIFY2(last - first + 1 <= (ratio == 2.0 ? 1 : 2), qPrintable(QStringLiteral("column %1: rows %2..%3").arg(column).arg(first).arg(last)));
        // Unbroken from column to column.
        if (!firstLit.isEmpty())
            QVERIFY2(first <= lastLit.last() + 1 && firstLit.last() <= last + 1,
                     qPrintable(QStringLiteral("break before column %1").arg(column)));
        firstLit.append(first);
        lastLit.append(last);
    }
    // Every period reaches the wave's top and bottom device rows.
    const int period = qRound(6 * ratio);
    QVERIFY(firstLit.size() > period);
    for (qsizetype from = 0; from + period <= firstLit.size(); ++from) {
        const auto begin = firstLit.begin() + from;
        QCOMPARE(*std::min_element(begin, begin + period), top);
        QCOMPARE(*std::max_element(lastLit.begin() + from, lastLit.begin() + from + period), bottom - 1);
    }

    // A clip keeps what the unclipped wave has inside it, and nothing outside.
    const QImage clipped = DrawnAt(ratio, x1, x2, y, clip);
    const QRect deviceClip(QPoint(device(clip->left()), device(clip->top())),
                           QPoint(device(clip->right() + 1) - 1, device(clip->bottom() + 1) - 1));
    for (int column = 0; column < wave.width(); ++column)
        for (int row = 0; row < wave.height(); ++row)
            QVERIFY2(clipped.pixel(column, row) == (deviceClip.contains(column, row) ? wave : background).pixel(column, row),
                     qPrintable(QStringLiteral("pixel %1,%2").arg(column).arg(row)));
}

// A widget's painter is translated to where the widget lies in its window; the wave moves with
// it, and the painter's transform, mode and opacity come back as they were.
void tst_WaveHighlight::highDpiThroughATranslatedPainter()
{
    QImage image = BackgroundAt(2);
    QPainter painter(&image);
    painter.translate(3, 2);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setOpacity(0.5);
    const QRect clip(7, 0, 100, 16);
    TQORWaveHighlight::Draw(&painter, 5, 131, 6, &clip, clRed);
    QCOMPARE(painter.worldTransform(), QTransform::fromTranslate(3, 2));
    QVERIFY(painter.worldMatrixEnabled());
    QCOMPARE(painter.compositionMode(), QPainter::CompositionMode_Source);
    QCOMPARE(painter.opacity(), 0.5);
    painter.end();
    QCOMPARE(image, DrawnAt(2, 8, 134, 8, QRect(10, 2, 100, 16)));
}

void tst_WaveHighlight::paintDeviceForm()
{
    const QRect clip(12, 0, 200, 16);
    QImage image = Background();
    TQORWaveHighlight::Draw(&image, 5, 305, 6, &clip, clRed);
    QCOMPARE(image, Expected(Background(), 5, 305, 6, clip, Opaque(clRed)));

    // A device that another painter holds cannot be opened: nothing happens.
    QImage busy = Background();
    QPainter holder(&busy);
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin: A paint device can only be painted by one painter at a time.");
    TQORWaveHighlight::Draw(&busy, 5, 305, 6, nullptr, clRed);
    holder.end();
    QCOMPARE(busy, Background());
}

// Black is 0, the value the colour key has before anything was cached.
void tst_WaveHighlight::blackAsTheFirstColour()
{
    QImage white(320, 16, QImage::Format_ARGB32_Premultiplied);
    white.fill(Qt::white);
    QCOMPARE(Drawn(5, 305, 6, std::nullopt, clBlack, white), Expected(white, 5, 305, 6, std::nullopt, qRgb(0, 0, 0)));
}

// On storage of its own, so that the cache's identity can be watched; that Draw goes through
// the painter's cache shows in systemColourIsResolvedWhenBuilt.
void tst_WaveHighlight::cacheRebuildsOnlyForANewColour()
{
    QImage wave;
    TColor color = clBlack;
    TQORWavePattern cache(wave, color);

    const qint64 red = cache.Get(clRed).cacheKey();
    QCOMPARE(wave.cacheKey(), red);
    QCOMPARE(cache.Get(clRed).cacheKey(), red);

    const qint64 blue = cache.Get(clBlue).cacheKey();
    QVERIFY(blue != red);
    QCOMPARE(color, clBlue);
    QCOMPARE(wave, TQORWavePattern::Build(clBlue));

    cache.Get(clRed);
    QVERIFY(wave.cacheKey() != blue);
    QVERIFY(wave.cacheKey() != red);
    QCOMPARE(color, clRed);

    cache.Release();
    QVERIFY(wave.isNull());
    QCOMPARE(color, clBlack);
    // Black after a release is still built: an empty cache matches no colour.
    QCOMPARE(cache.Get(clBlack), TQORWavePattern::Build(clBlack));
}

// The system colour is the cache key: its value is read when the pattern is built and kept
// until another colour is asked for.
void tst_WaveHighlight::systemColourIsResolvedWhenBuilt()
{
    QPalette palette = FDefaultPalette;
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(0x12, 0x34, 0x56));
    QGuiApplication::setPalette(palette);
    QCOMPARE(Drawn(5, 305, 6, std::nullopt, clHighlight), Expected(Background(), 5, 305, 6, std::nullopt, qRgb(0x12, 0x34, 0x56)));

    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(0x65, 0x43, 0x21));
    QGuiApplication::setPalette(palette);
    QCOMPARE(Drawn(5, 305, 6, std::nullopt, clHighlight), Expected(Background(), 5, 305, 6, std::nullopt, qRgb(0x12, 0x34, 0x56)));

    Drawn(5, 305, 6, std::nullopt, clRed);
    QCOMPARE(Drawn(5, 305, 6, std::nullopt, clHighlight), Expected(Background(), 5, 305, 6, std::nullopt, qRgb(0x65, 0x43, 0x21)));
}

void tst_WaveHighlight::colorToRGB_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<QPalette::ColorGroup>("group");
    QTest::addColumn<QPalette::ColorRole>("role");
    QTest::newRow("window") << clWindow << QPalette::Active << QPalette::Base;
    QTest::newRow("window text") << clWindowText << QPalette::Active << QPalette::Text;
    QTest::newRow("highlight") << clHighlight << QPalette::Active << QPalette::Highlight;
    QTest::newRow("highlight text") << clHighlightText << QPalette::Active << QPalette::HighlightedText;
    QTest::newRow("button face") << clBtnFace << QPalette::Active << QPalette::Button;
    QTest::newRow("button text") << clBtnText << QPalette::Active << QPalette::ButtonText;
    QTest::newRow("gray text") << clGrayText << QPalette::Disabled << QPalette::Text;
    QTest::newRow("menu text") << clMenuText << QPalette::Active << QPalette::WindowText;
    QTest::newRow("info background") << clInfoBk << QPalette::Active << QPalette::ToolTipBase;
}

// Each standard system colour follows its palette role; plain colours pass unchanged.
void tst_WaveHighlight::colorToRGB()
{
    QFETCH(TColor, color);
    QFETCH(QPalette::ColorGroup, group);
    QFETCH(QPalette::ColorRole, role);
    QPalette palette = FDefaultPalette;
    palette.setColor(group, role, QColor(0x0A, 0x0B, 0x0C));
    QGuiApplication::setPalette(palette);
    QCOMPARE(ColorToRGB(color), TColor(0x0C0B0A));
    QCOMPARE(ColorToRGB(color, &palette), TColor(0x0C0B0A));
    QCOMPARE(ColorToRGB(TColor(0x00563412)), TColor(0x00563412));
    QCOMPARE(ColorToRGB(TColor(0x1FFFFFFF)), TColor(0x1FFFFFFF));
}

void tst_WaveHighlight::systemColourWithoutRole()
{
    for (const TColor color : {clBackground, clSystemColor | 25, clSystemColor | 31, clSystemColor | 255}) {
        QCOMPARE(ColorToRGB(color), clBlack);
        QCOMPARE(ColorToRGB(color, nullptr), clBlack);
    }
}

// Tools without a QGuiApplication see the colours a default Qt application would.
void tst_WaveHighlight::fallbackIsQtsDefaultPalette()
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QSKIP("the default palette is the platform theme's");
    for (TColor index = 0; index <= 0xFF; ++index) {
        const TColor color = clSystemColor | index;
        QCOMPARE(ColorToRGB(color, nullptr), ColorToRGB(color, &FDefaultPalette));
    }
}

QTEST_MAIN(tst_WaveHighlight)
#include "tst_wavehighlight.moc"
