#pragma once

#include "qorspell_export.h"

#include <QEvent>

class TQORSpellLink;

// The events by which the live-checking framework talks to checked controls.
namespace TQORSpellMessages {
// Asks a control for its spell link; sent, and answered in the event (TQORSpellGetLinkEvent).
inline constexpr QEvent::Type CM_SPELLGETLINK = QEvent::Type(0xB15E);
// Posted by an adapter to its control: repaint.
inline constexpr QEvent::Type CM_SPELLREDRAW = QEvent::Type(0xB15F);
// Posted by an adapter to its control: check the caret.
inline constexpr QEvent::Type CM_SPELLCHECKCARET = QEvent::Type(0xB160);
}

// The query for a control's link: whoever serves the control stores its link here and accepts
// the event. Read the answer, not sendEvent's result, which is true when nobody answered too.
class QORSPELL_EXPORT TQORSpellGetLinkEvent : public QEvent
{
public:
    TQORSpellGetLinkEvent() : QEvent(TQORSpellMessages::CM_SPELLGETLINK) {}
    TQORSpellLink* Link = nullptr;
};
