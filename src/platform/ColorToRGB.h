#pragma once

#include "platform/TColor.h"
#include "qorspell_export.h"

class QPalette;

// The 0x00BBGGRR value of a colour. A system colour (top byte 0xFF) is looked up by its index in
// the application palette, or in the fixed default colours while there is no QGuiApplication;
// an index without a palette role gives black. Every other value is returned unchanged.
QORSPELL_EXPORT TColor ColorToRGB(TColor AColor);

// The same through a given palette (a widget's own, say); a null palette means the fixed
// default colours.
QORSPELL_EXPORT TColor ColorToRGB(TColor AColor, const QPalette* APalette);
