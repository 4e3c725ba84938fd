// The checker's side of live checking and painting: attaching edit widgets, drawing the wave
// under their errors, the colour as Qt has it. Apart from the rest of the checker, which needs
// Qt Core alone, so that a program without widgets (the command-line tool) can link the checker
// without Qt's GUI libraries.
#include "SpellChecker/TQORSpellChecker.h"

#include "SpellChecker/EQORSpellChecker.h"
#include "SpellEdit/TQORSpellEdit.h"
#include "SpellUtils/TQORWaveHighlight.h"
#include "framework/TQORSpellAreas.h"
#include "framework/TQORSpellLink.h"
#include "platform/ColorToRGB.h"

#include <QColor>
#include <QWidget>

namespace {
const char* const KSpellCheckingNotSupported = "Spell checking is not supported";
}

TQORSpellObject* TQORSpellChecker::EnableControl(QWidget* C, TQORSpellBase* ASpellChecker)
{
    TQORSpellLink* link = TQORSpellLink::GetFrom(C);
    if (!link && TQORSpellEdit::Supports(C)) {
        TQORSpellEdit::Add(C);
        link = TQORSpellLink::GetFrom(C);
    }
    if (!link)
        throw EQORSpellChecker(QString::fromLatin1(KSpellCheckingNotSupported));
    link->SetSpellChecker(ASpellChecker);
    return link->Settings();
}

TQORSpellObject* TQORSpellChecker::EnableControl(QWidget* C)
{
    TQORSpellChecker* checker = Global();
    return EnableControl(C, checker);
}

void TQORSpellChecker::DisableControl(QWidget* C)
{
    TQORSpellLink* link = TQORSpellLink::GetFrom(C);
    if (!link)
        return;
    link->SetSpellChecker(nullptr);
    if (TQORSpellEdit::Supports(C))
        TQORSpellEdit::Remove(C);
}

bool TQORSpellChecker::TryGetSettings(QWidget* C, TQORSpellObject*& O)
{
    TQORSpellLink* link = TQORSpellLink::GetFrom(C);
    O = link ? link->Settings() : nullptr;
    return O != nullptr;
}

void TQORSpellChecker::DoDraw(QPainter* ADC, int X, int Y, const QRect* AClip, TQORSpellAreas& AAreas)
{
    int from = 0;
    int to = 0;
    while (AAreas.Next(from, to))
        TQORWaveHighlight::Draw(ADC, X + from, X + to, Y, AClip, FLiveSpellColor);
}

// The colour the wave is painted in: a system colour as the application palette has it now.
QColor TQORSpellChecker::LiveSpellQColor() const
{
    const TColor rgb = ColorToRGB(FLiveSpellColor);
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

// The alpha is dropped, since an underline is opaque; an invalid colour is the default one, as
// no colour means in Qt's own setters.
void TQORSpellChecker::SetLiveSpellQColor(const QColor& AValue)
{
    if (!AValue.isValid()) {
        SetLiveSpellColor(KDefaultLiveSpellColor);
        return;
    }
    const QColor rgb = AValue.toRgb();
    SetLiveSpellColor(TColor(rgb.red()) | (TColor(rgb.green()) << 8) | (TColor(rgb.blue()) << 16));
}
