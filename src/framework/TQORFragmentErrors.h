#pragma once

#include "framework/TQORWordSplitter.h"
#include "qorspell_export.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

// The errors of the fragments (paragraphs) a link has checked, each kept with the text it was
// computed from, so that only a fragment whose text changed is checked again. Verdicts belong to
// the dictionaries they came from: a new generation (new dictionaries, new settings) makes
// everything kept stale at once.
//
// A fragment changed by an edit needs only the words around the edit checked again: Reuse gives
// the kept errors before and after the changed part, moved with the text, and that part,
// widened to white space on both sides (no word, address or path crosses white space, so the
// words within it split the same alone as within the whole text).
class QORSPELL_AUTOTEST_EXPORT TQORFragmentErrors
{
public:
    // A few screens' worth of paragraphs even when scrolling through a huge document; past it
    // the cache starts over, which costs one more check of each fragment.
    static constexpr qsizetype KDefaultCapacity = 4096;

    explicit TQORFragmentErrors(qsizetype ACapacity = KDefaultCapacity);

    // Counts the changes of dictionaries or settings: errors are kept under the generation they
    // were computed in.
    quint64 Generation() const { return FGeneration; }
    // Everything kept is stale: a new generation starts.
    void Invalidate();

    // The errors of fragment AId, relative to its start, if kept for AText in this generation.
    const QList<TQORTextRange>* Find(int AId, QStringView AText) const;

    // What of fragment AId's kept errors holds for its new text AText.
    struct TReuse
    {
        QList<TQORTextRange> Before; // errors before Check, unchanged
        TQORTextRange Check;         // the part of AText to check again
        QList<TQORTextRange> After;  // errors after Check, moved with the text
    };
    // Without errors kept in this generation, all of AText is to be checked.
    TReuse Reuse(int AId, QStringView AText) const;

    // Keeps the errors of AText for fragment AId, computed in generation AGeneration; nothing is
    // kept, and null returned, when that generation has passed meanwhile.
    const QList<TQORTextRange>* Store(int AId, const QString& AText, QList<TQORTextRange> AErrors, quint64 AGeneration);

    // The checker accepts AWord now: every kept error spelt so goes, the rest stays. Whether
    // any went.
    bool DropErrorsSpelt(QStringView AWord);

    qsizetype Size() const { return FFragments.size(); }
    qsizetype Capacity() const { return FCapacity; }

private:
    struct TFragment
    {
        QString Text;
        QList<TQORTextRange> Errors; // relative to the fragment
    };

    QHash<int, TFragment> FFragments;
    quint64 FGeneration = 1;
    qsizetype FCapacity;
};
