#pragma once

#include "platform/TColor.h"

#include <QColor>
#include <QIcon>

// The checker keeps colours as 0x00BBGGRR (red in the low byte), Qt as RGB: the two meet here.
namespace DemoColor {
// A system colour (top byte 0xFF) is resolved through the application palette first.
QColor ToQColor(TColor AColor);
// The alpha channel is dropped: an underline is opaque.
TColor ToTColor(const QColor& AColor);
// A small swatch for menus and buttons, sharp on high-DPI screens.
QIcon Swatch(const QColor& AColor, int ASize);
}
