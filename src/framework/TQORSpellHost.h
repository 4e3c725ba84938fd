#pragma once

#include "framework/TQORSpellChange.h"
#include "qorspell_export.h"

#include <QString>

class TQORAreaAdder;

// What a spell link needs of the text it checks: fragments (paragraphs, lines) with their text,
// the caret, replacing and selecting, and the pixel extents of errors. Positions are indexes of
// UTF-16 code units into the whole text. A link owns its host.
class QORSPELL_EXPORT TQORSpellHost
{
public:
    virtual ~TQORSpellHost() = default;

    // The link's errors or painting are stale.
    virtual void Changed(TQORSpellChange AChange) = 0;
    // The fragment after *APrev, or the first one when APrev is null; false when there is none.
    virtual bool GetFragment(const int* APrev, int& AFragmentId) = 0;
    // The caret (the selection's start) and the fragment that holds it.
    virtual void GetCaret(int& AFragmentId, int& ACaret) = 0;
    // A fragment's text and the position of its first character.
    virtual void GetText(int AFragmentId, QString& AText, int& APosOffset) = 0;
    // Replaces ACount characters from AStart by S, as one edit that the user can undo.
    virtual void ReplaceText(int AFragmentId, int AStart, int ACount, const QString& S) = 0;
    // Reports the pixel area of each error that AErrors yields, on the part of the fragment
    // that ATag names (a wrapped paragraph's row).
    virtual void GetLayout(int AFragmentId, int ATag, TQORAreaAdder& AErrors) = 0;
    // Selects ACount characters from AStart and shows them.
    virtual void SelectError(int AFragmentId, int AStart, int ACount) = 0;
};
