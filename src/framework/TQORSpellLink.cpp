#include "framework/TQORSpellLink.h"

#include "framework/TQORAreaAdder.h"
#include "framework/TQORSpellAreas.h"
#include "framework/TQORSpellBase.h"
#include "framework/TQORSpellHost.h"
#include "framework/TQORSpellMessages.h"
#include "framework/TQORSpellObject.h"
#include "framework/TQORVerdictCache.h"

#include <QCoreApplication>

namespace {

// A bound on the fragments whose errors a link keeps, so that scrolling through a huge document
// keeps no more than a few screens' worth: past it the cache starts over, which costs one more
// check of each fragment. (The verdicts keep the words used last instead.)
constexpr qsizetype KMaxCachedFragments = 4096;

// The errors of one fragment going to the host's GetLayout, and the areas coming back for the
// checker's DoDraw.
class TErrorAreas : public TQORAreaAdder, public TQORSpellAreas
{
public:
    explicit TErrorAreas(QList<TQORTextRange> AErrors) : FErrors(std::move(AErrors)) {}

    bool NextError(int& AStart, int& ACount) override
    {
        if (FNextError >= FErrors.size())
            return false;
        AStart = FErrors.at(FNextError).Start;
        ACount = FErrors.at(FNextError).Length;
        ++FNextError;
        return true;
    }
    void AddArea(int AFrom, int ATo) override
    {
        if (ATo > AFrom)
            FAreas.append({AFrom, ATo});
    }
    bool Next(int& AFrom, int& ATo) override
    {
        if (FNextArea >= FAreas.size())
            return false;
        AFrom = FAreas.at(FNextArea).first;
        ATo = FAreas.at(FNextArea).second;
        ++FNextArea;
        return true;
    }
    bool HasAreas() const { return !FAreas.isEmpty(); }
    const QList<std::pair<int, int>>& Areas() const { return FAreas; }
    void SetAreas(QList<std::pair<int, int>> AAreas) { FAreas = std::move(AAreas); }

private:
    QList<TQORTextRange> FErrors;
    QList<std::pair<int, int>> FAreas;
    qsizetype FNextError = 0;
    qsizetype FNextArea = 0;
};

bool Contains(const TQORTextRange& ARange, int APos)
{
    return ARange.Start <= APos && APos < ARange.End();
}

}

TQORSpellLink::TQORSpellLink(QObject* AOwner, TQORSpellHost* AHost)
    : QObject(AOwner)
    , FHost(AHost)
    , FSettings(new TQORSpellObject(this))
    , FVerdicts(std::make_unique<TQORVerdictCache>())
{
    connect(FSettings, &TQORSpellObject::Changed, this, &TQORSpellLink::Recheck);
}

TQORSpellLink::~TQORSpellLink() = default;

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

void TQORSpellLink::SetSpellChecker(TQORSpellBase* AValue)
{
    if (FSpellChecker == AValue)
        return;
    if (FSpellChecker)
        disconnect(FSpellChecker, nullptr, this, nullptr);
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

bool TQORSpellLink::Active() const
{
    return !FDetached && FEnabled && FSpellChecker && FSettings->Active() && FSpellChecker->LinksActive();
}

void TQORSpellLink::Detach()
{
    if (std::exchange(FDetached, true))
        return;
    if (FSpellChecker)
        disconnect(FSpellChecker, nullptr, this, nullptr);
    disconnect(FSettings, nullptr, this, nullptr);
    FDeferred.reset();
    FHeld.reset();
}

void TQORSpellLink::Recheck()
{
    if (FDetached)
        return;
    ++FGeneration;
    FSplitter.reset();
    FVerdicts->Clear();
    FFragments.clear();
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
    FVerdicts->Forget(AWord);
    bool changed = false;
    for (TFragment& fragment : FFragments) {
        const qsizetype before = fragment.Errors.size();
        fragment.Errors.removeIf([&](const TQORTextRange& AError) {
            return QStringView(fragment.Text).mid(AError.Start, AError.Length) == AWord;
        });
        changed = changed || fragment.Errors.size() != before;
    }
    if (!changed)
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
    notify();
}

void TQORSpellLink::Invalidate(TQORSpellInvalidate AKind)
{
    // Errors are kept with the text they came from and so never go stale with the text; a new
    // font or size only moves them.
    if (AKind == TQORSpellInvalidate::siText)
        NotifyScan();
}

const TQORWordSplitter& TQORSpellLink::Splitter()
{
    if (!FSplitter) {
        TQORWordSplitter::TOptions options;
        options.IgnoreUrls = FSettings->IgnoreUrls();
        options.IgnoreNumbers = FSettings->IgnoreNumbers();
        options.IgnoreUpperCase = FSettings->IgnoreUpperCase();
        FSplitter.emplace(FSpellChecker ? FSpellChecker->GetWordSeparators() : QString(), options);
    }
    return *FSplitter;
}

bool TQORSpellLink::IsCorrect(const QString& AWord)
{
    if (const std::optional<bool> known = FVerdicts->Find(AWord))
        return *known;
    const quint64 generation = FGeneration;
    const bool correct = FSpellChecker->DoSpell(reinterpret_cast<const char16_t*>(AWord.utf16()));
    // A change raised while the checker answered cleared the cache: the answer may come from the
    // dictionaries that were there before, so it is not kept.
    if (FGeneration == generation)
        FVerdicts->Insert(AWord, correct);
    return correct;
}

const QList<TQORTextRange>& TQORSpellLink::Errors(int AFragmentId, QString& AText, int& AOffset)
{
    AOffset = 0;
    AText.clear();
    FHost->GetText(AFragmentId, AText, AOffset);
    if (!Active())
        return FNoErrors;
    auto found = FFragments.find(AFragmentId);
    if (found != FFragments.end() && found->Generation == FGeneration && found->Text == AText)
        return found->Errors;

    // Checking calls the checker, which may notify (and so clear the cache) meanwhile: the
    // result is stored under the generation it was computed in.
    const quint64 generation = FGeneration;
    TFragment fragment{AText, {}, generation};
    for (const TQORTextRange& word : Splitter().Words(AText)) {
        if (!IsCorrect(AText.mid(word.Start, word.Length)))
            fragment.Errors.append(word);
        if (FGeneration != generation || !Active())
            return FNoErrors;
    }
    if (FFragments.size() >= KMaxCachedFragments)
        FFragments.clear();
    return FFragments.insert(AFragmentId, std::move(fragment))->Errors;
}

QList<TQORTextRange> TQORSpellLink::FragmentErrors(int AFragmentId)
{
    QString text;
    int offset = 0;
    QList<TQORTextRange> errors = Errors(AFragmentId, text, offset);
    for (TQORTextRange& error : errors)
        error.Start += offset;
    return errors;
}

void TQORSpellLink::InvalidateCaret(bool AForce, bool& ARedraw)
{
    ARedraw = false;
    int fragment = -1;
    int caret = 0;
    FHost->GetCaret(fragment, caret);
    if (AForce) {
        // The text changed: hold back the word that the caret is in or has just ended.
        std::optional<THeld> held;
        QString text;
        int offset = 0;
        FHost->GetText(fragment, text, offset);
        TQORTextRange word;
        if (Splitter().WordAt(text, caret - offset, word) && word.Start < caret - offset)
            held = THeld{fragment, {word.Start + offset, word.Length}};
        const bool changed = held.has_value() != FHeld.has_value()
                             || (held && (held->Fragment != FHeld->Fragment || !(held->Range == FHeld->Range)));
        FHeld = held;
        ARedraw = changed;
        return;
    }
    if (FHeld && (FHeld->Fragment != fragment || caret < FHeld->Range.Start || caret > FHeld->Range.End())) {
        FHeld.reset();
        ARedraw = true;
    }
}

void TQORSpellLink::ReleaseHeld(bool& ARedraw)
{
    ARedraw = FHeld.has_value();
    FHeld.reset();
}

void TQORSpellLink::DrawErrors(QPainter* ADC, int AFragmentId, int ATag, int X, int Y, const QRect* AClip)
{
    if (!Active())
        return;
    QString text;
    int offset = 0;
    const QList<TQORTextRange>& errors = Errors(AFragmentId, text, offset);
    if (errors.isEmpty())
        return;
    QList<TQORTextRange> shown;
    shown.reserve(errors.size());
    for (const TQORTextRange& error : errors) {
        const TQORTextRange absolute{error.Start + offset, error.Length};
        if (FHeld && FHeld->Fragment == AFragmentId && absolute.Start < FHeld->Range.End()
            && FHeld->Range.Start < absolute.End())
            continue;
        shown.append(absolute);
    }
    if (shown.isEmpty())
        return;
    TErrorAreas areas(std::move(shown));
    FHost->GetLayout(AFragmentId, ATag, areas);
    if (areas.HasAreas() && FDeferred) {
        FDeferred->append({X, Y, AClip ? std::optional<QRect>(*AClip) : std::nullopt, areas.Areas()});
        return;
    }
    if (areas.HasAreas() && FSpellChecker && !FDetached)
        FSpellChecker->DoDraw(ADC, X, Y, AClip, areas);
}

void TQORSpellLink::BeginDeferred()
{
    FDeferred.emplace();
}

void TQORSpellLink::EndDeferred(QPainter* ADC)
{
    if (!FDeferred)
        return;
    const QList<TDeferred> deferred = std::move(*FDeferred);
    FDeferred.reset();
    if (!ADC)
        return;
    for (const TDeferred& item : deferred) {
        // DoDraw may switch the control's checking off, or destroy the checker, as it runs.
        if (FDetached || !FSpellChecker)
            return;
        TErrorAreas areas({});
        areas.SetAreas(item.Areas);
        FSpellChecker->DoDraw(ADC, item.X, item.Y, item.Clip ? &*item.Clip : nullptr, areas);
    }
}

bool TQORSpellLink::CaretError(int& AFragmentId, TQORTextRange& AError, QString& AText)
{
    int caret = 0;
    AFragmentId = -1;
    FHost->GetCaret(AFragmentId, caret);
    int offset = 0;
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
    if (AFromStart) {
        if (!FHost->GetFragment(nullptr, fragment))
            return false;
    } else {
        // Past the error at the caret: that one is the current error of the scan.
        TQORTextRange current;
        QString word;
        if (CaretError(fragment, current, word))
            from = current.End();
        else
            FHost->GetCaret(fragment, from);
    }
    for (;;) {
        QString text;
        int offset = 0;
        for (const TQORTextRange& error : Errors(fragment, text, offset)) {
            if (error.Start + offset >= from) {
                // The scan shows this error even where the caret holds back the word being typed.
                FHeld.reset();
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
    if (CaretError(fragment, error, word))
        FHost->ReplaceText(fragment, error.Start, error.Length, AWord);
}

void TQORSpellLink::Suggest(QStringList& AList)
{
    QString word;
    if (GetCaretError(word))
        AList.append(Suggestions(word));
}

void TQORSpellLink::SetScanNotifier(std::function<void()> ANotify)
{
    FScanNotify = std::move(ANotify);
}

void TQORSpellLink::ResetScanNotifier()
{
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
    if (FSpellChecker)
        FSpellChecker->DoSuggest(reinterpret_cast<const char16_t*>(AWord.utf16()), list);
    return list;
}

void TQORSpellLink::ReplaceRange(int AFragmentId, TQORTextRange ARange, const QString& AText)
{
    FHost->ReplaceText(AFragmentId, ARange.Start, ARange.Length, AText);
}
