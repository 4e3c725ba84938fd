#pragma once

#include "qorspell_export.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

// A set of words a user accepts, with the case rules people expect of such a list: a word in
// lower case is also accepted capitalised and in capitals, a capitalised one (or any other) also
// in capitals. Lookups take a view into the text, so asking allocates nothing for a word that is
// kept as it is written.
class QORSPELL_EXPORT TQORWordSet
{
public:
    bool Contains(QStringView AWord) const;
    // True when the word was not there yet.
    bool Insert(QStringView AWord);
    // Room for ACount words without growing.
    void Reserve(qsizetype ACount) { FWords.reserve(size_t(ACount)); }
    // Whether both hold the same words.
    bool SameWords(const TQORWordSet& AOther) const;
    // True when the word was there.
    bool Remove(const QString& AWord);
    void Clear();
    bool IsEmpty() const { return FWords.empty(); }
    qsizetype Size() const { return qsizetype(FWords.size()); }
    // Whether the word is kept exactly as written.
    bool HasExactly(QStringView AWord) const;
    // The words, sorted.
    QStringList Words() const;
    // The kept words that are at most two edits (insert, delete, replace, swap of neighbours)
    // from AWord, letter case aside: the closest first, at most AMax of them.
    QStringList NearMisses(QStringView AWord, qsizetype AMax) const;
    // The spellings of AWord that the case rules accept once AWord is kept: for callers that
    // cache verdicts per spelling.
    static QStringList AcceptedForms(const QString& AWord);

private:
    struct THash
    {
        using is_transparent = void;
        // FNV-1a over the UTF-16 units: words are short.
        size_t operator()(std::u16string_view AWord) const
        {
            quint64 hash = 14695981039346656037ULL;
            for (const char16_t c : AWord)
                hash = (hash ^ c) * 1099511628211ULL;
            return size_t(hash);
        }
    };
    static std::u16string_view ViewOf(QStringView AWord) { return {AWord.utf16(), size_t(AWord.size())}; }

    std::unordered_set<std::u16string, THash, std::equal_to<>> FWords;
    // Every word in capitals, with how many kept words give it: made when a word in capitals is
    // first asked for, since most lists are read far more often than such a word comes.
    const std::unordered_map<std::u16string, int, THash, std::equal_to<>>& Upper() const;
    mutable std::unordered_map<std::u16string, int, THash, std::equal_to<>> FUpper;
    mutable bool FUpperMade = false;
};
