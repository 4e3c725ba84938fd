#include "platform/ColorToRGB.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// Where each classic system colour comes from in a Qt palette. Text painted on a window's
// background (clWindow/clWindowText) is Qt's Base/Text pair; Qt's Window role is the dialog and
// button surface. The 3D edge colours follow Qt's bevel roles from light to dark. Fallback is
// the colour of Qt's default light palette, used when no QGuiApplication exists (command-line
// tools). The desktop background (1) and the unused index 25 have no role.
struct TSystemColor
{
    uint8_t Index;
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
    QRgb Fallback;
};

constexpr TSystemColor KSystemColors[] = {
    {0, QPalette::Active, QPalette::Midlight, 0xCACACA},          // scroll bar track
    {2, QPalette::Active, QPalette::Highlight, 0x308CC6},         // active caption
    {3, QPalette::Inactive, QPalette::Highlight, 0x308CC6},       // inactive caption
    {4, QPalette::Active, QPalette::Window, 0xEFEFEF},            // menu
    {5, QPalette::Active, QPalette::Base, 0xFFFFFF},              // window
    {6, QPalette::Active, QPalette::Shadow, 0x767676},            // window frame
    {7, QPalette::Active, QPalette::WindowText, 0x000000},        // menu text
    {8, QPalette::Active, QPalette::Text, 0x000000},              // window text
    {9, QPalette::Active, QPalette::HighlightedText, 0xFFFFFF},   // caption text
    {10, QPalette::Active, QPalette::Window, 0xEFEFEF},           // active border
    {11, QPalette::Inactive, QPalette::Window, 0xEFEFEF},         // inactive border
    {12, QPalette::Active, QPalette::Dark, 0x9F9F9F},             // application workspace
    {13, QPalette::Active, QPalette::Highlight, 0x308CC6},        // highlight
    {14, QPalette::Active, QPalette::HighlightedText, 0xFFFFFF},  // highlight text
    {15, QPalette::Active, QPalette::Button, 0xEFEFEF},           // button face
    {16, QPalette::Active, QPalette::Dark, 0x9F9F9F},             // button shadow
    {17, QPalette::Disabled, QPalette::Text, 0xBEBEBE},           // gray (disabled) text
    {18, QPalette::Active, QPalette::ButtonText, 0x000000},       // button text
    {19, QPalette::Inactive, QPalette::HighlightedText, 0xFFFFFF}, // inactive caption text
    {20, QPalette::Active, QPalette::Light, 0xFFFFFF},            // button highlight
    {21, QPalette::Active, QPalette::Shadow, 0x767676},           // 3D dark shadow
    {22, QPalette::Active, QPalette::Midlight, 0xCACACA},         // 3D light
    {23, QPalette::Active, QPalette::ToolTipText, 0x000000},      // info text
    {24, QPalette::Active, QPalette::ToolTipBase, 0xFFFFDC},      // info background
    {26, QPalette::Active, QPalette::Link, 0x0000FF},             // hot-tracked item
    {27, QPalette::Active, QPalette::Highlight, 0x308CC6},        // active caption gradient
    {28, QPalette::Inactive, QPalette::Highlight, 0x308CC6},      // inactive caption gradient
    {29, QPalette::Active, QPalette::Highlight, 0x308CC6},        // menu highlight
    {30, QPalette::Active, QPalette::Window, 0xEFEFEF},           // menu bar
};

TColor FromRgb(QRgb ARgb)
{
    return TColor(qRed(ARgb)) | TColor(qGreen(ARgb)) << 8 | TColor(qBlue(ARgb)) << 16;
}

bool IsSystemColor(TColor AColor)
{
    return (AColor & 0xFF000000) == clSystemColor;
}

}

TColor ColorToRGB(TColor AColor, const QPalette* APalette)
{
    if (!IsSystemColor(AColor))
        return AColor;
    const uint8_t index = AColor & 0xFF;
    for (const TSystemColor& entry : KSystemColors) {
        if (entry.Index == index)
            return FromRgb(APalette ? APalette->color(entry.Group, entry.Role).rgb() : entry.Fallback);
    }
    return clBlack;
}

TColor ColorToRGB(TColor AColor)
{
    if (!IsSystemColor(AColor))
        return AColor;
    // The palette belongs to a GUI application; a plain QCoreApplication has none.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return ColorToRGB(AColor, nullptr);
    const QPalette palette = QGuiApplication::palette();
    return ColorToRGB(AColor, &palette);
}
