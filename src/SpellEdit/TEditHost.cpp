#include "SpellEdit/TEditHost.h"

#include "SpellEdit/TQOREditBackend.h"
#include "framework/TQORSpellLink.h"

#include <limits>

TQORSpellEdit::TEditHost::TEditHost(TQORSpellEdit* AOwner)
    : FOwner(AOwner)
{
}

void TQORSpellEdit::TEditHost::Changed(TQORSpellChange AChange)
{
    switch (AChange) {
    case TQORSpellChange::scRecheck:
        FOwner->FLink->Invalidate(TQORSpellInvalidate::siText);
        FOwner->RedrawAsync();
        break;
    case TQORSpellChange::scRepaint:
        FOwner->RedrawAsync();
        break;
    }
}

// The second of the two places that keep a password field's text from the checker, beside
// TQORSpellEdit::UpdateEnabled, which disables the link. A widget's echo mode changes without a
// signal, so the adapter only notices on its next paint, text change or attach; until then the
// link is still enabled and a scan or a caret check may ask for the text. Both ask the backend's
// IsPassword, the one place that says what a password field is.
bool TQORSpellEdit::TEditHost::ShowsText() const
{
    return !FOwner->FBackend->IsPassword();
}

bool TQORSpellEdit::TEditHost::GetFragment(const int* APrev, int& AFragmentId)
{
    const qint64 next = APrev ? qint64(*APrev) + 1 : 0;
    if (next < 0 || next > std::numeric_limits<int>::max())
        return false;
    AFragmentId = int(next);
    return next < FOwner->FBackend->FragmentCount();
}

void TQORSpellEdit::TEditHost::GetCaret(int& AFragmentId, int& ACaret)
{
    ACaret = FOwner->FBackend->SelectionStart();
    AFragmentId = FOwner->FBackend->FragmentAt(ACaret);
}

void TQORSpellEdit::TEditHost::GetText(int AFragmentId, QString& AText, int& APosOffset)
{
    AText.clear();
    APosOffset = 0;
    if (!ShowsText() || !FOwner->FBackend->Text(AFragmentId, AText, APosOffset)) {
        AText.clear();
        APosOffset = 0;
    }
}

void TQORSpellEdit::TEditHost::ReplaceText(int, int AStart, int ACount, const QString& S)
{
    if (ShowsText())
        FOwner->FBackend->Replace(AStart, ACount, S);
}

void TQORSpellEdit::TEditHost::GetLayout(int AFragmentId, int ATag, TQORAreaAdder& AErrors)
{
    if (ShowsText())
        FOwner->FBackend->RowAreas(AFragmentId, ATag, AErrors);
}

void TQORSpellEdit::TEditHost::SelectError(int, int AStart, int ACount)
{
    // A scan lets go of the word being typed, which shows from now on.
    FOwner->RepaintErrorAt(FOwner->FLastCaret);
    FOwner->FBackend->Select(AStart, ACount);
    FOwner->FBackend->UpdateRange(AStart, AStart + ACount);
}
