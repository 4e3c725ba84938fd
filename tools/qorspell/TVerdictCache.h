#pragma once

#include <QtGlobal>
#include <QStringView>

#include <string>
#include <string_view>
#include <unordered_map>

class TPersonalWords;
class TQORSpellChecker;

// The verdicts of a batch check: the user's own words, else the checker's dictionaries, asked
// once per distinct word. A word already judged is found by a view into the text, without a
// copy; only a new word is copied, once. The personal words do not change during a batch check,
// so their part of a verdict holds for the whole run. Bounded, so that memory stays flat over
// endless input.
class TVerdictCache
{
public:
    TVerdictCache(TQORSpellChecker& AChecker, const TPersonalWords& APersonal);

    bool IsCorrect(QStringView AWord);

private:
    struct THash
    {
        using is_transparent = void;
        // FNV-1a over the UTF-16 units: words are short, and this takes a few instructions a
        // character where a general string hash takes tens before its first.
        size_t operator()(std::u16string_view AWord) const
        {
            quint64 hash = 14695981039346656037ULL;
            for (const char16_t c : AWord)
                hash = (hash ^ c) * 1099511628211ULL;
            return size_t(hash);
        }
    };

    bool Judge(QStringView AWord);

    TQORSpellChecker& FChecker;
    const TPersonalWords& FPersonal;
    std::unordered_map<std::u16string, bool, THash, std::equal_to<>> FVerdicts;
};
