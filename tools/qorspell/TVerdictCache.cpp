#include "TVerdictCache.h"
#include "TPersonalWords.h"

#include "SpellChecker/TQORSpellChecker.h"

namespace {
// Far more than the distinct words of a book; about 20 MB when full.
const size_t KMaxCached = 200000;
}

TVerdictCache::TVerdictCache(TQORSpellChecker& AChecker, const TPersonalWords& APersonal)
    : FChecker(AChecker)
    , FPersonal(APersonal)
{
}

bool TVerdictCache::Judge(QStringView AWord)
{
    const QString word = AWord.toString();
    return FPersonal.Contains(word) || FChecker.Spell(word);
}

bool TVerdictCache::IsCorrect(QStringView AWord)
{
    const std::u16string_view key(AWord.utf16(), size_t(AWord.size()));
    const auto found = FVerdicts.find(key);
    if (found != FVerdicts.end())
        return found->second;
    if (FVerdicts.size() >= KMaxCached)
        FVerdicts.clear();
    const bool correct = Judge(AWord);
    FVerdicts.emplace(std::u16string(key), correct);
    return correct;
}
