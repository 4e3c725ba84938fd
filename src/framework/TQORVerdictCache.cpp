/*
 * Least-recently-used map from word to verdict. FOrder keeps entries newest first, and FIndex maps
 * each word to its list node. Find and Insert splice the touched node to the front, and eviction
 * takes the back.
 */
#include "framework/TQORVerdictCache.h"

// A requested capacity of 0 or less becomes 1, so the eviction in Insert never pops an empty list.
TQORVerdictCache::TQORVerdictCache(qsizetype ACapacity)
    : FCapacity(qMax<qsizetype>(1, ACapacity))
{
}

std::optional<bool> TQORVerdictCache::Find(const QString& AWord)
{
    const auto found = FIndex.constFind(AWord);
    if (found == FIndex.cend())
        return std::nullopt;
    // Moving a node within the list keeps every iterator valid.
    FOrder.splice(FOrder.begin(), FOrder, *found);
    return (*found)->Correct;
}

void TQORVerdictCache::Insert(const QString& AWord, bool ACorrect)
{
    if (const auto found = FIndex.constFind(AWord); found != FIndex.cend()) {
        (*found)->Correct = ACorrect;
        FOrder.splice(FOrder.begin(), FOrder, *found);
        return;
    }
    // Evicting before the push keeps Size at or below capacity. With capacity 2 holding b then a,
    // inserting c drops a and leaves c, b.
    if (FIndex.size() >= FCapacity) {
        FIndex.remove(FOrder.back().Word);
        FOrder.pop_back();
    }
    FOrder.push_front({AWord, ACorrect});
    FIndex.insert(AWord, FOrder.begin());
}

void TQORVerdictCache::Clear()
{
    FIndex.clear();
    FOrder.clear();
}

void TQORVerdictCache::Forget(const QString& AWord)
{
    const auto found = FIndex.constFind(AWord);
    if (found == FIndex.cend())
        return;
    // The node is erased through *found before FIndex.erase(found), since that call invalidates
    // found.
    FOrder.erase(*found);
    FIndex.erase(found);
}
