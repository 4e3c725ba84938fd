#include "SpellChecker/TQORDictionaries.h"

#include "SpellChecker/TQORDictFile.h"
#include "SpellChecker/TQORDictionary.h"
#include "SpellChecker/TQORSpellChecker.h"

#include <algorithm>

TQORDictionaries::TQORDictionaries(TQORSpellChecker* AOwner)
    : FOwner(AOwner)
{
}

// The dictionaries are not ours: their files have removed them by now.
TQORDictionaries::~TQORDictionaries() = default;

QList<TQORDictionary*> TQORDictionaries::Find(TQORDictKinds AKinds, bool AActiveOnly) const
{
    QList<TQORDictionary*> found;
    for (TQORDictionary* dict : FAll)
        if (AKinds.Contains(dict->Kind()) && (!AActiveOnly || dict->Active()))
            found.append(dict);
    return found;
}

TQORDictionary* TQORDictionaries::Find(const QString& AFileId, const QString& AId) const
{
    for (TQORDictionary* dict : FAll)
        if (dict->Source()->FileId() == AFileId && dict->Id() == AId)
            return dict;
    return nullptr;
}

bool TQORDictionaries::HasActive(TQORDictKinds AKinds) const
{
    return std::any_of(FAll.cbegin(), FAll.cend(),
                       [&](const TQORDictionary* d) { return d->Active() && AKinds.Contains(d->Kind()); });
}

void TQORDictionaries::PrioritizeSpell(int AIndex)
{
    if (AIndex <= 0 || AIndex >= FFastSpells.size())
        return;
    std::rotate(FFastSpells.begin(), FFastSpells.begin() + AIndex, FFastSpells.begin() + AIndex + 1);
}

void TQORDictionaries::Add(TQORDictionary* ADict)
{
    FAll.append(ADict);
    Sort();
    Changed();
}

void TQORDictionaries::RemoveOf(TQORDictFile* AFile)
{
    for (qsizetype i = FAll.size() - 1; i >= 0; --i) {
        TQORDictionary* dict = FAll.at(i);
        if (dict->Source() != AFile)
            continue;
        FAll.removeAt(i);
        delete dict; // closes it first, with its own notification
    }
    Changed();
}

void TQORDictionaries::ActivateIds(const QStringList& AIds)
{
    // A copy: activation notifies the application, which must not be able to pull the list
    // from under the walk.
    const QList<TQORDictionary*> all = FAll;
    for (TQORDictionary* dict : all)
        dict->SetActive(AIds.contains(dict->FullId(), Qt::CaseSensitive));
}

void TQORDictionaries::ActiveChanged(TQORDictionary*)
{
    Changed();
}

void TQORDictionaries::Changed()
{
    UpdateArrays();
    FOwner->Changed();
}

void TQORDictionaries::Sort()
{
    // Sorted on a copy and taken over only when done: an application comparison that raises
    // must not leave the list with lost or doubled entries. A merge sort also stays within
    // bounds when the comparison is inconsistent.
    QList<TQORDictionary*> sorted = FAll;
    std::stable_sort(sorted.begin(), sorted.end(), [this](TQORDictionary* L, TQORDictionary* R) {
        return FOwner->CompareDics(L, R) < 0;
    });
    FAll = std::move(sorted);
}

void TQORDictionaries::UpdateArrays()
{
    qsizetype spells = 0;
    qsizetype hyphs = 0;
    for (const TQORDictionary* dict : std::as_const(FAll)) {
        if (!dict->RealActive())
            continue;
        if (dict->Kind() == TQORDictKind::dkSpell)
            ++spells;
        else if (dict->Kind() == TQORDictKind::dkHyph)
            ++hyphs;
    }
    FSpells.clear();
    FHyphs.clear();
    FSpells.reserve(spells);
    FHyphs.reserve(hyphs);
    for (TQORDictionary* dict : std::as_const(FAll)) {
        if (!dict->RealActive())
            continue;
        if (dict->Kind() == TQORDictKind::dkSpell)
            FSpells.append(dict);
        else if (dict->Kind() == TQORDictKind::dkHyph)
            FHyphs.append(dict);
    }
    // A separate array, so that learning an order never reorders FSpells.
    FFastSpells = FSpells;
    FFastSpells.detach();
}
