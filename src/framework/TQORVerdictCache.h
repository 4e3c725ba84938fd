#pragma once

#include "qorspell_export.h"

#include <QHash>
#include <QString>
#include <list>
#include <optional>

// The checker's verdicts on words, kept for the words used most recently: past its capacity the
// word used longest ago goes, so that a long paragraph or a big document never empties the
// cache and sends every word back to the checker at once. Lookups and insertions cost O(1).
class QORSPELL_AUTOTEST_EXPORT TQORVerdictCache
{
public:
    // Enough for the distinct words of a few hundred pages; some 10 MB when full.
    static constexpr qsizetype KDefaultCapacity = 65536;

    explicit TQORVerdictCache(qsizetype ACapacity = KDefaultCapacity);

    // The verdict on AWord, if it is kept; a word found counts as used now.
    std::optional<bool> Find(const QString& AWord);
    // Keeps AWord's verdict as the most recently used, letting the least recently used go when
    // the cache is full.
    void Insert(const QString& AWord, bool ACorrect);
    void Clear();
    // Drops AWord's verdict alone (the checker's answer on it changed).
    void Forget(const QString& AWord);

    qsizetype Size() const { return FIndex.size(); }
    qsizetype Capacity() const { return FCapacity; }
    // Whether AWord is kept, without counting as a use.
    bool Contains(const QString& AWord) const { return FIndex.contains(AWord); }

private:
    struct TEntry
    {
        QString Word;
        bool Correct;
    };
    using TOrder = std::list<TEntry>;

    // Front: used most recently.
    TOrder FOrder;
    QHash<QString, TOrder::iterator> FIndex;
    qsizetype FCapacity;
};
