#pragma once

#include "SpellEdit/TQORSpellEdit.h"
#include "framework/TQORSpellHost.h"

// The text of an adapted widget as its spell link sees it: paragraphs, the caret, replacing and
// selecting, and the pixel extents of errors on a painted row (ATag is the row's index within
// its paragraph). A password field shows the link no text at all.
class TQORSpellEdit::TEditHost : public TQORSpellHost
{
public:
    explicit TEditHost(TQORSpellEdit* AOwner);

    void Changed(TQORSpellChange AChange) override;
    bool GetFragment(const int* APrev, int& AFragmentId) override;
    void GetCaret(int& AFragmentId, int& ACaret) override;
    void GetText(int AFragmentId, QString& AText, int& APosOffset) override;
    void ReplaceText(int AFragmentId, int AStart, int ACount, const QString& S) override;
    void GetLayout(int AFragmentId, int ATag, TQORAreaAdder& AErrors) override;
    void SelectError(int AFragmentId, int AStart, int ACount) override;

private:
    // False for a password field, whose text the link never sees (see the .cpp).
    bool ShowsText() const;

    TQORSpellEdit* FOwner;
};
