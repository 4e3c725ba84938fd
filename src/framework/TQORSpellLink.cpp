/*
 * Runs one control's live checking on top of three caches. Errors reads a fragment's text from the
 * host and returns the kept errors when that text is unchanged. Otherwise it checks only the words
 * of the changed part through IsCorrect (cached verdict first, then the checker) and stores the
 * result under the generation it began in. Painting sends the shown errors to the host's GetLayout
 * through TErrorAreas, then the measured areas to the checker's DoDraw. Checker calls, host calls
 * and the scan notifier may detach the link or start a new generation, so later steps test
 * FDetached or the generation again.
 */
#include "framework/TQORSpellLink.h"

#include "framework/TQORAreaAdder.h"
#include "framework/TQORFragmentErrors.h"
#include "framework/TQORHeldWord.h"
#include "framework/TQORSpellAreas.h"
#include "framework/TQORSpellBase.h"
#include "framework/TQORSpellHost.h"
#include "framework/TQORSpellMessages.h"
#include "framework/TQORSpellObject.h"
#include "framework/TQORVerdictCache.h"

#include <QCoreApplication>

namespace {

// The errors of one fragment going to the host's GetLayout, and the areas coming back for the
// checker's DoDraw.
class TErrorAreas : public TQORAreaAdder, public TQORSpellAreas
{
public:
    explicit TErrorAreas(QList<TQORTextRange> AErrors) : FErrors(std::move(AErrors)) {}

    // Hands the host one error per call, in list order, advancing a cursor that is never reset, so
    // each instance serves one GetLayout only.
    bool NextError(int& AStart, int& ACount) override
    {
        if (FNextError >= FErrors.size())
            return false;
        AStart = FErrors.at(FNextError).Start;
        ACount = FErrors.at(FNextError).Length;
        ++FNextError;
        return true;
    }
    // Areas with ATo <= AFrom are dropped, so nothing of zero or negative width reaches DoDraw.
    void AddArea(int AFrom, int ATo) override
    {
        if (ATo > AFrom)
            FAreas.append({AFrom, ATo});
    }
    // The checker's side: walks the measured areas once, in the order the host added them.
    bool Next(int& AFrom, int& ATo) override
    {
        if (FNextArea >= FAreas.size())
            return false;
        AFrom = FAreas.at(FNextArea).first;
        ATo = FAreas.at(FNextArea).second;
        ++FNextArea;
        return true;
    }
    const QList<std::pair<int, int>>& Areas() const { return FAreas; }
    // Lets DrawAreas feed areas measured earlier into an instance that has no errors, used only as
    // TQORSpellAreas.
    void SetAreas(QList<std::pair<int, int>> AAreas) { FAreas = std::move(AAreas); }

private:
    QList<TQORTextRange> FErrors;
    QList<std::pair<int, int>> FAreas;
    qsizetype FNextError = 0;
    qsizetype FNextArea = 0;
};

// Half-open: the range {3, 4} contains 3 to 6 but not 7, so a caret right behind a word is not in
// it (unlike ErrorAt).
bool Contains(const TQORTextRange& ARange, int APos)
{
    return ARange.Start <= APos && APos < ARange.End();
}

}

// The host is owned through FHost and the settings object is a child of the link; all three caches
// start empty.
TQORSpellLink::TQORSpellLink(QObject* AOwner, TQORSpellHost* AHost)
    : QObject(AOwner)
    , FHost(AHost)
    , FSettings(new TQORSpellObject(this))
    , FVerdicts(std::make_unique<TQORVerdictCache>())
    , FErrors(std::make_unique<TQORFragmentErrors>())
    , FHeld(std::make_unique<TQORHeldWord>())
{
    // A settings change (ignore URLs, numbers, upper case) empties the caches just as a checker
    // change does.
    connect(FSettings, &TQORSpellObject::Changed, this, &TQORSpellLink::Recheck);
}

TQORSpellLink::~TQORSpellLink() = default;

// The control answers the query event by filling in its link. When a checker is given, the link of
// another checker counts as none.
TQORSpellLink* TQORSpellLink::GetFrom(QObject* C, TQORSpellBase* ASpellChecker)
{
    if (!C)
        return nullptr;
    TQORSpellGetLinkEvent query;
    QCoreApplication::sendEvent(C, &query);
    if (query.Link && ASpellChecker && query.Link->SpellChecker() != ASpellChecker)
        return nullptr;
    return query.Link;
}

// Every connection to the old checker goes before the new one is connected. The closing Recheck
// drops the verdicts and errors of the old checker.
void TQORSpellLink::SetSpellChecker(TQORSpellBase* AValue)
{
    if (FSpellChecker == AValue)
        return;
    if (FSpellChecker)
        disconnect(FSpellChecker, nullptr, this, nullptr);
    // FSpellChecker is a QPointer, so a destroyed checker reads as null from then on, and Active
    // turns false.
    FSpellChecker = AValue;
    if (AValue) {
        connect(AValue, &TQORSpellBase::SpellChanged, this, &TQORSpellLink::Recheck);
        connect(AValue, &TQORSpellBase::WordAccepted, this, &TQORSpellLink::Accepted);
        // The underlines of a destroyed checker go with it.
        connect(AValue, &QObject::destroyed, this, &TQORSpellLink::Recheck);
    }
    Recheck();
}

void TQORSpellLink::SetEnabled(bool AValue)
{
    if (FEnabled == AValue)
        return;
    FEnabled = AValue;
    Recheck();
}

// FDetached is tested first, so a detached link never calls the settings or the checker again.
bool TQORSpellLink::Active() const
{
    return !FDetached && FEnabled && FSpellChecker && FSettings->Active() && FSpellChecker->LinksActive();
}

void TQORSpellLink::Detach()
{
    // The exchange makes a second Detach a no-op. Disconnecting the settings and the checker stops
    // Recheck and Accepted from reaching a detached link.
    if (std::exchange(FDetached, true))
        return;
    if (FSpellChecker)
        disconnect(FSpellChecker, nullptr, this, nullptr);
    disconnect(FSettings, nullptr, this, nullptr);
    FHeld->Release();
}

void TQORSpellLink::Recheck()
{
    if (FDetached)
        return;
    // A new generation comes first: a check still running inside a checker call sees it and
    // discards its result. The splitter is rebuilt on next use with the current separators and
    // settings.
    FErrors->Invalidate();
    FSplitter.reset();
    FVerdicts->Clear();
    NotifyScan();
    // The notifier may have switched the control's checking off.
    if (!FDetached)
        FHost->Changed(TQORSpellChange::scRecheck);
}

// Each kept fragment drops the errors spelt as AWord; the others stay as they were, and only a
// repaint is asked for.
void TQORSpellLink::Accepted(const QString& AWord)
{
    if (FDetached)
        return;
    // The verdict goes even if no kept error changes, so the next check of that word asks the
    // checker again.
    FVerdicts->Forget(AWord);
    // No kept error was spelt so: nothing shown changed, and neither notify nor repaint is needed.
    if (!FErrors->DropErrorsSpelt(AWord))
        return;
    NotifyScan();
    if (!FDetached)
        FHost->Changed(TQORSpellChange::scRepaint);
}

void TQORSpellLink::NotifyScan()
{
    if (FDetached || !FScanNotify)
        return;
    // A copy: the notifier may set another notifier, or release this link's control, while it
    // runs.
    const std::function<void()> notify = FScanNotify;
    // Calls the copy, which stays alive even if the notifier replaces or clears FScanNotify
    // meanwhile.
    notify();
}

// siFont needs nothing here: kept errors are text positions, and the areas are measured again at
// each paint.
void TQORSpellLink::Invalidate(TQORSpellInvalidate AKind)
{
    // Errors are kept with the text they came from and so never go stale with the text; a new
    // font or size only moves them.
    if (AKind == TQORSpellInvalidate::siText)
        NotifyScan();
}

const TQORWordSplitter& TQORSpellLink::Splitter()
{
    // Built lazily, once after each Recheck; without a checker the separators are empty and no
    // scripts are set.
    if (!FSplitter) {
        TQORWordSplitter::TOptions options;
        options.IgnoreUrls = FSettings->IgnoreUrls();
        options.IgnoreNumbers = FSettings->IgnoreNumbers();
        options.IgnoreUpperCase = FSettings->IgnoreUpperCase();
        if (FSpellChecker)
            options.Scripts = FSpellChecker->GetCheckedScripts();
        FSplitter.emplace(FSpellChecker ? FSpellChecker->GetWordSeparators() : QString(), options);
    }
    return *FSplitter;
}

bool TQORSpellLink::IsCorrect(const QString& AWord)
{
    // Reached only from Errors' loop, after Active() has made sure a checker is set.
    if (const std::optional<bool> known = FVerdicts->Find(AWord))
        return *known;
    const quint64 generation = FErrors->Generation();
    // QString::utf16() gives a null-terminated buffer, which the checker reads as a C string.
    const bool correct = FSpellChecker->DoSpell(reinterpret_cast<const char16_t*>(AWord.utf16()));
    // A change raised while the checker answered cleared the cache: the answer may come from the
    // dictionaries that were there before, so it is not kept.
    if (FErrors->Generation() == generation)
        FVerdicts->Insert(AWord, correct);
    return correct;
}

const QList<TQORTextRange>& TQORSpellLink::Errors(int AFragmentId, QString& AText, int& AOffset)
{
    // Cleared first, so a host that fills in nothing leaves empty text at offset 0. The returned
    // reference points into FErrors or at FNoErrors, and callers read it before anything can check
    // or store again.
    AOffset = 0;
    AText.clear();
    FHost->GetText(AFragmentId, AText, AOffset);
    if (!Active())
        return FNoErrors;
    if (const QList<TQORTextRange>* kept = FErrors->Find(AFragmentId, AText))
        return *kept;

    // Checking calls the checker, which may notify (and so clear the cache) meanwhile: the
    // result is stored under the generation it was computed in.
    const quint64 generation = FErrors->Generation();
    TQORFragmentErrors::TReuse reuse = FErrors->Reuse(AFragmentId, AText);
    QList<TQORTextRange> errors = std::move(reuse.Before);
    const QStringView changed = QStringView(AText).mid(reuse.Check.Start, reuse.Check.Length);
    // Words come relative to the changed view and are shifted into the fragment. With Check {10,
    // 5}, a word at 2 lies at 12.
    for (TQORTextRange word : Splitter().Words(changed)) {
        word.Start += reuse.Check.Start;
        if (!IsCorrect(AText.mid(word.Start, word.Length)))
            errors.append(word);
        // A change raised during DoSpell makes every verdict so far stale. A link turned inactive
        // shows nothing. In both cases the partial list is dropped, not stored.
        if (FErrors->Generation() != generation || !Active())
            return FNoErrors;
    }
    // The After errors, already moved by the edit's length change, follow the checked part.
    errors.append(reuse.After);
    const QList<TQORTextRange>* stored = FErrors->Store(AFragmentId, AText, std::move(errors), generation);
    // Store refuses a generation that has passed, and then no errors are shown.
    return stored ? *stored : FNoErrors;
}

QList<TQORTextRange> TQORSpellLink::FragmentErrors(int AFragmentId)
{
    QString text;
    int offset = 0;
    // Copies the kept list and moves it to whole-text positions: with offset 100, {3, 4} becomes
    // {103, 4}. Unlike ErrorAreas, it keeps the held word's error.
    QList<TQORTextRange> errors = Errors(AFragmentId, text, offset);
    for (TQORTextRange& error : errors)
        error.Start += offset;
    return errors;
}

void TQORSpellLink::InvalidateCaret(bool AForce, bool& ARedraw)
{
    int fragment = -1;
    int caret = 0;
    FHost->GetCaret(fragment, caret);
    // Without a text change, only leaving the held word can change what is shown.
    if (!AForce) {
        ARedraw = FHeld->CaretMoved(fragment, caret);
        return;
    }
    // The text changed: hold back the word that the caret is in or has just ended.
    QString text;
    int offset = 0;
    FHost->GetText(fragment, text, offset);
    std::optional<TQORTextRange> word;
    // WordAt works in fragment positions, hence caret minus offset. With offset 50 and caret 57, a
    // found {4, 3} becomes {54, 3}, which Typed holds, since 54 < 57 <= 57.
    if (TQORTextRange found; Splitter().WordAt(text, caret - offset, found))
        word = TQORTextRange{found.Start + offset, found.Length};
    ARedraw = FHeld->Typed(fragment, caret, word);
}

void TQORSpellLink::ReleaseHeld(bool& ARedraw)
{
    ARedraw = FHeld->Release();
}

TQORSpellLink::TAreas TQORSpellLink::ErrorAreas(int AFragmentId, int ATag)
{
    return ErrorAreas(AFragmentId, QList<int>{ATag}).value(0);
}

QList<TQORSpellLink::TAreas> TQORSpellLink::ErrorAreas(int AFragmentId, const QList<int>& ATags)
{
    // One slot per tag, so a caller indexing by tag gets an empty area list when nothing is shown.
    QList<TAreas> result(ATags.size());
    if (!Active())
        return result;
    QString text;
    int offset = 0;
    const QList<TQORTextRange>& errors = Errors(AFragmentId, text, offset);
    QList<TQORTextRange> shown;
    shown.reserve(errors.size());
    for (const TQORTextRange& error : errors) {
        // Hides compares whole-text positions, so each error is shifted by the fragment's offset
        // first.
        const TQORTextRange absolute{error.Start + offset, error.Length};
        if (!FHeld->Hides(AFragmentId, absolute))
            shown.append(absolute);
    }
    // A fresh TErrorAreas is made for each tag, as the error cursor is used up by one GetLayout.
    // The loop stops if GetLayout detaches the link.
    for (qsizetype i = 0; i < ATags.size() && !shown.isEmpty() && !FDetached; ++i) {
        TErrorAreas areas(shown);
        FHost->GetLayout(AFragmentId, ATags.at(i), areas);
        result[i] = areas.Areas();
    }
    return result;
}

void TQORSpellLink::DrawAreas(QPainter* ADC, int X, int Y, const QRect* AClip, const TAreas& AAreas)
{
    // DoDraw may switch the control's checking off, or destroy the checker, as it runs.
    if (AAreas.isEmpty() || FDetached || !FSpellChecker)
        return;
    // Built with no errors: only its areas, measured earlier, are read by DoDraw.
    TErrorAreas areas({});
    areas.SetAreas(AAreas);
    FSpellChecker->DoDraw(ADC, X, Y, AClip, areas);
}

void TQORSpellLink::DrawErrors(QPainter* ADC, int AFragmentId, int ATag, int X, int Y, const QRect* AClip)
{
    DrawAreas(ADC, X, Y, AClip, ErrorAreas(AFragmentId, ATag));
}

bool TQORSpellLink::CaretError(int& AFragmentId, TQORTextRange& AError, QString& AText)
{
    int caret = 0;
    AFragmentId = -1;
    FHost->GetCaret(AFragmentId, caret);
    int offset = 0;
    // An inactive link gets FNoErrors here, so no error is found. On success, AText is narrowed
    // from the fragment's text to the error's word, and AError is in whole-text positions.
    for (const TQORTextRange& error : Errors(AFragmentId, AText, offset)) {
        if (Contains(error, caret - offset)) {
            AError = {error.Start + offset, error.Length};
            AText = AText.mid(error.Start, error.Length);
            return true;
        }
    }
    return false;
}

bool TQORSpellLink::MoveToNextError(bool AFromStart)
{
    if (!Active())
        return false;
    int fragment = -1;
    int from = 0;
    // From the start, from stays 0, so the first error of the first fragment is selected.
    if (AFromStart) {
        if (!FHost->GetFragment(nullptr, fragment))
            return false;
    } else {
        // Past the error at the caret: that one is the current error of the scan.
        TQORTextRange current;
        QString word;
        // Starting at the caret's error end skips that error. With the caret inside {20, 5}, the
        // scan begins at 25. Without such an error it begins at the caret.
        if (CaretError(fragment, current, word))
            from = current.End();
        else
            FHost->GetCaret(fragment, from);
    }
    // Walks the fragments in host order until one has an error at or after from; false once the
    // host has no next fragment.
    for (;;) {
        QString text;
        int offset = 0;
        for (const TQORTextRange& error : Errors(fragment, text, offset)) {
            if (error.Start + offset >= from) {
                // The scan shows this error even where the caret holds back the word being typed.
                FHeld->Release();
                FHost->SelectError(fragment, error.Start + offset, error.Length);
                return true;
            }
        }
        const int previous = fragment;
        if (!FHost->GetFragment(&previous, fragment))
            return false;
    }
}

bool TQORSpellLink::HasCaretError()
{
    QString word;
    // Goes through GetCaretError so that an inactive link reports no error.
    return GetCaretError(word);
}

bool TQORSpellLink::GetCaretError(QString& AWord)
{
    if (!Active())
        return false;
    int fragment = -1;
    TQORTextRange error;
    QString word;
    if (!CaretError(fragment, error, word))
        return false;
    // AWord is left untouched when there is no error at the caret.
    AWord = word;
    return true;
}

void TQORSpellLink::SetCaretError(const QString& AWord)
{
    if (!Active())
        return;
    int fragment = -1;
    TQORTextRange error;
    QString word;
    // The whole error range is replaced, whatever part of it the caret is in.
    if (CaretError(fragment, error, word))
        FHost->ReplaceText(fragment, error.Start, error.Length, AWord);
}

void TQORSpellLink::Suggest(QStringList& AList)
{
    QString word;
    // Appends to AList without clearing it; with no error at the caret, AList is unchanged.
    if (GetCaretError(word))
        AList.append(Suggestions(word));
}

void TQORSpellLink::SetScanNotifier(std::function<void()> ANotify)
{
    FScanNotify = std::move(ANotify);
}

void TQORSpellLink::ResetScanNotifier()
{
    // Clearing the notifier makes NotifyScan a no-op.
    FScanNotify = nullptr;
}

std::optional<TQORTextRange> TQORSpellLink::ErrorAt(int AFragmentId, int APos)
{
    QString text;
    int offset = 0;
    for (const TQORTextRange& error : Errors(AFragmentId, text, offset)) {
        const TQORTextRange absolute{error.Start + offset, error.Length};
        // The position after the last letter counts too: a click right behind a word.
        if (absolute.Start <= APos && APos <= absolute.End())
            return absolute;
    }
    return std::nullopt;
}

QStringList TQORSpellLink::Suggestions(const QString& AWord)
{
    QStringList list;
    // Without a checker, the list stays empty.
    if (FSpellChecker)
        FSpellChecker->DoSuggest(reinterpret_cast<const char16_t*>(AWord.utf16()), list);
    return list;
}

void TQORSpellLink::ReplaceRange(int AFragmentId, TQORTextRange ARange, const QString& AText)
{
    // Not gated by Active(): the host replaces the range even when checking is off.
    FHost->ReplaceText(AFragmentId, ARange.Start, ARange.Length, AText);
}
