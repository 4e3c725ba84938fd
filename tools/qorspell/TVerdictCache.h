#pragma once

#include <QtGlobal>
#include <QStringView>

#include <string>
#include <vector>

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

    // AHash is HashOf(AWord), which a reader thread may compute ahead.
    bool IsCorrect(QStringView AWord, quint64 AHash);
    static quint64 HashOf(QStringView AWord);

private:
    // One word judged: its text is FKeys[Offset, Offset + Length). Open addressing over one
    // array: a look-up reads one slot or a few neighbours, where a node-based table follows
    // pointers and divides by a prime.
    struct TSlot
    {
        quint64 Hash = 0;
        quint32 Offset = 0;
        quint16 Length = 0;
        bool Used = false;
        bool Correct = false;
    };

    bool Judge(QStringView AWord);
    void Insert(quint64 AHash, QStringView AWord, bool ACorrect);
    void Clear();
    void Grow();

    TQORSpellChecker& FChecker;
    const TPersonalWords& FPersonal;
    std::vector<TSlot> FSlots; // a power of two, at most half of them used
    std::u16string FKeys;      // the judged words, one after another
    size_t FCount = 0;
};
