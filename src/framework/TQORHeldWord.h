#pragma once

#include "framework/TQORWordSplitter.h"
#include "qorspell_export.h"

#include <optional>

// The word being typed: its error is held back while the caret is in it or right behind it, so
// that a word is not flagged before it is finished. Positions are in the whole text. Each call
// answers whether what is shown changed, so that the caller repaints only then.
class QORSPELL_AUTOTEST_EXPORT TQORHeldWord
{
public:
    // The text was typed at the caret ACaret of fragment AFragment, whose word around the caret
    // is AWord, if there is one: a word that the caret is in or ends holds back.
    bool Typed(int AFragment, int ACaret, const std::optional<TQORTextRange>& AWord);
    // The caret moved, the text unchanged: leaving the word releases it.
    bool CaretMoved(int AFragment, int ACaret);
    // Nothing is held any more: the user left the widget, or the text came otherwise than typed.
    bool Release();

    // Whether AError, of fragment AFragment, is held back.
    bool Hides(int AFragment, const TQORTextRange& AError) const;

private:
    struct THeld
    {
        int Fragment;
        TQORTextRange Range;
        friend bool operator==(const THeld&, const THeld&) = default;
    };
    std::optional<THeld> FHeld;
};
