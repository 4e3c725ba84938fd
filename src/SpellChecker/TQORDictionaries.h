#pragma once

#include "framework/TQORDictKind.h"
#include "qorspell_export.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class TFiler;
class TReader;
class TWriter;
class TQORDictFile;
class TQORDictionary;
class TQORSpellChecker;

// Every dictionary of every package of one checker, sorted, with the arrays of really open
// dictionaries that the word services walk: rebuilt on every change, so the hot path never
// tests kind or state.
class QORSPELL_EXPORT TQORDictionaries
{
public:
    // The order of the set: below zero when L comes before R (the checker's CompareDics).
    using TOrder = std::function<int32_t(TQORDictionary* L, TQORDictionary* R)>;

    TQORDictionaries(TQORSpellChecker* AOwner, TOrder AOrder);
    ~TQORDictionaries();

    TQORDictionaries(const TQORDictionaries&) = delete;
    TQORDictionaries& operator=(const TQORDictionaries&) = delete;

    const QList<TQORDictionary*>& All() const { return FAll; }
    // All() as guarded pointers, for walks that open or close dictionaries: each reads null once
    // its dictionary is destroyed.
    QList<QPointer<TQORDictionary>> Snapshot() const;
    // Really open spelling dictionaries in learned order: the one that accepted the latest word first.
    const QList<TQORDictionary*>& Spell() const { return FFastSpells; }
    // Really open spelling dictionaries in set order.
    const QList<TQORDictionary*>& Suggest() const { return FSpells; }
    const QList<TQORDictionary*>& Analyze() const { return FSpells; }
    const QList<TQORDictionary*>& Stem() const { return FSpells; }
    // Really open hyphenation dictionaries in set order.
    const QList<TQORDictionary*>& Hyph() const { return FHyphs; }

    QList<TQORDictionary*> Find(TQORDictKinds AKinds, bool AActiveOnly) const;
    TQORDictionary* Find(const QString& AFileId, const QString& AId) const;
    bool HasActive(TQORDictKinds AKinds) const;
    // Moves the AIndex-th entry of Spell() to the front; no notification.
    void PrioritizeSpell(int AIndex);

    // Used by package files, dictionaries, configuration loading and streaming.
    void Add(TQORDictionary* ADict);
    void RemoveOf(TQORDictFile* AFile);
    // Applies every id, also past a dictionary that fails to open, then raises the first error:
    // a configuration is applied as far as it can be, never left half-way.
    void ActivateIds(const QStringList& AIds);
    void ActiveChanged(TQORDictionary* ADict);

    void DefineProperties(TFiler& AFiler);
    void ReadActive(TReader& AReader);
    void WriteActive(TWriter& AWriter);

private:
    void Changed();
    void Sort();
    void UpdateArrays();

    TQORSpellChecker* FOwner;
    TOrder FOrder;
    QList<TQORDictionary*> FAll;
    QList<TQORDictionary*> FFastSpells;
    QList<TQORDictionary*> FSpells;
    QList<TQORDictionary*> FHyphs;
    // Counts additions and removals, so that a sort can tell that the application changed the
    // set from inside a comparison.
    quint64 FMembershipSerial = 0;
};
