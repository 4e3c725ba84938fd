#pragma once

// What a text host is told by its link (TQORSpellHost::Changed).
enum class TQORSpellChange : int {
    scRecheck = 0, // errors may have changed: check again, then repaint
    scRepaint = 1, // only the painting is stale
};

// What a link is told by its host (TQORSpellLink::Invalidate).
enum class TQORSpellInvalidate : int {
    siText = 0, // the text or the size changed
    siFont = 1, // the font changed
};
