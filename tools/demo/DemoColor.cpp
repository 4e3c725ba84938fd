/*
 * Converts colours between the checker's 0x00BBGGRR form and QColor, and paints a colour swatch
 * for menus and toolbar buttons.
 */
#include "DemoColor.h"

#include "platform/ColorToRGB.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

namespace DemoColor {

QColor ToQColor(TColor AColor)
{
    const TColor rgb = ColorToRGB(AColor);
    // Example: 0x0000FF after ColorToRGB gives red 255, green 0 and blue 0.
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

TColor ToTColor(const QColor& AColor)
{
    const QColor rgb = AColor.toRgb();
    return TColor(rgb.red()) | (TColor(rgb.green()) << 8) | (TColor(rgb.blue()) << 16);
}

QIcon Swatch(const QColor& AColor, int ASize)
{
    // Without an application object the swatch is drawn at scale 1.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(ASize, ASize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AColor.darker(160), 1));
    painter.setBrush(AColor);
    // The half-pixel offset puts the 1-pixel outline on pixel centres, so the antialiasing does
    // not blur it across two pixels.
    painter.drawRoundedRect(QRectF(0.5, 0.5, ASize - 1, ASize - 1), 2, 2);
    return QIcon(pixmap);
}

}
