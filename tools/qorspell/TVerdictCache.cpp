#include "TVerdictCache.h"
#include "TPersonalWords.h"

#include "SpellChecker/TQORSpellChecker.h"

#include <algorithm>
#include <cstring>

namespace {
// Far more than the distinct words of a book; about 8 MB of slots and 8 MB of words when full.
const size_t KMaxCached = 200000;
const size_t KMaxKeyUnits = 4 * 1024 * 1024;
// Longer words are judged each time: no dictionary holds them, and they would crowd out the rest.
const qsizetype KMaxCachedLength = 256;
const size_t KFirstSlots = 1024;
}

TVerdictCache::TVerdictCache(TQORSpellChecker& AChecker, const TPersonalWords& APersonal)
    : FChecker(AChecker)
    , FPersonal(APersonal)
    , FSlots(KFirstSlots)
{
}

// FNV-1a over the UTF-16 units: words are short, and this takes a few instructions a character
// where a general string hash takes tens before its first.
quint64 TVerdictCache::HashOf(QStringView AWord)
{
    quint64 hash = 14695981039346656037ULL;
    const char16_t* text = AWord.utf16();
    for (qsizetype i = 0; i < AWord.size(); ++i)
        hash = (hash ^ text[i]) * 1099511628211ULL;
    // FNV's low bits, which pick the slot, depend only on the low bits of each character: words
    // that differ in their high bits alone (every letter of another script, say) would share a
    // slot chain. The finalizer of MurmurHash3 spreads every bit over the whole hash.
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdULL;
    hash ^= hash >> 33;
    hash *= 0xc4ceb9fe1a85ec53ULL;
    hash ^= hash >> 33;
    return hash;
}

bool TVerdictCache::Judge(QStringView AWord)
{
    const QString word = AWord.toString();
    return FPersonal.Contains(word) || FChecker.Spell(word);
}

bool TVerdictCache::IsCorrect(QStringView AWord, quint64 AHash)
{
    if (AWord.size() > KMaxCachedLength)
        return Judge(AWord);
    const quint64 hash = AHash;
    const size_t mask = FSlots.size() - 1;
    const size_t bytes = size_t(AWord.size()) * sizeof(char16_t);
    for (size_t i = size_t(hash) & mask;; i = (i + 1) & mask) {
        const TSlot& slot = FSlots[i];
        if (!slot.Used)
            break;
        if (slot.Hash == hash && slot.Length == AWord.size()
            && std::memcmp(FKeys.data() + slot.Offset, AWord.utf16(), bytes) == 0)
            return slot.Correct;
    }
    const bool correct = Judge(AWord);
    Insert(hash, AWord, correct);
    return correct;
}

void TVerdictCache::Insert(quint64 AHash, QStringView AWord, bool ACorrect)
{
    if (FCount >= KMaxCached || FKeys.size() + size_t(AWord.size()) > KMaxKeyUnits)
        Clear();
    if ((FCount + 1) * 2 > FSlots.size())
        Grow();
    const size_t mask = FSlots.size() - 1;
    size_t i = size_t(AHash) & mask;
    while (FSlots[i].Used)
        i = (i + 1) & mask;
    FSlots[i] = {AHash, quint32(FKeys.size()), quint16(AWord.size()), true, ACorrect};
    FKeys.append(reinterpret_cast<const char16_t*>(AWord.utf16()), size_t(AWord.size()));
    ++FCount;
}

void TVerdictCache::Clear()
{
    std::fill(FSlots.begin(), FSlots.end(), TSlot());
    FKeys.clear();
    FCount = 0;
}

void TVerdictCache::Grow()
{
    std::vector<TSlot> old(FSlots.size() * 2);
    old.swap(FSlots);
    const size_t mask = FSlots.size() - 1;
    for (const TSlot& slot : old) {
        if (!slot.Used)
            continue;
        size_t i = size_t(slot.Hash) & mask;
        while (FSlots[i].Used)
            i = (i + 1) & mask;
        FSlots[i] = slot;
    }
}
