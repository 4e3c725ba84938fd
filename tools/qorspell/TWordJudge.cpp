/*
 * Answers whether a word is spelled right and what to suggest for it. Each answer from the checker
 * is memoized per exact word in one of two hashes, and a hash is emptied whole once it holds 50000
 * entries.
 */
#include "TWordJudge.h"
#include "TPersonalWords.h"

#include "SpellChecker/TQORSpellChecker.h"

namespace {
const qsizetype KMaxCached = 50000;
}

TWordJudge::TWordJudge(TQORSpellChecker& AChecker, const TPersonalWords& APersonal)
    : FChecker(AChecker)
    , FPersonal(APersonal)
{
}

bool TWordJudge::IsCorrect(const QString& AWord)
{
    // Asked each time: the personal words grow while an editor talks to us.
    if (FPersonal.Contains(AWord))
        return true;
    // Only dictionary verdicts are cached, so a word the checker refused earlier counts as correct
    // once it joins the personal words.
    const auto found = FVerdicts.constFind(AWord);
    if (found != FVerdicts.cend())
        return *found;
    if (FVerdicts.size() >= KMaxCached)
        FVerdicts.clear();
    const bool correct = FChecker.Spell(AWord);
    FVerdicts.insert(AWord, correct);
    return correct;
}

QStringList TWordJudge::Suggest(const QString& AWord)
{
    const auto found = FSuggestions.constFind(AWord);
    if (found != FSuggestions.cend())
        return *found;
    // Suggestions ignore the personal words and may stay cached until the bound empties them.
    if (FSuggestions.size() >= KMaxCached)
        FSuggestions.clear();
    const QStringList suggestions = FChecker.Suggest(AWord);
    FSuggestions.insert(AWord, suggestions);
    return suggestions;
}
