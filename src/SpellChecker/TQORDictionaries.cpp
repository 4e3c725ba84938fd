#include "SpellChecker/TQORDictionaries.h"

#include "SpellChecker/TQORDictFile.h"
#include "SpellChecker/TQORDictionary.h"
#include "SpellChecker/TQORSpellChecker.h"

#include <QSet>

#include <algorithm>
#include <exception>

TQORDictionaries::TQORDictionaries(TQORSpellChecker* AOwner, TOrder AOrder)
    : FOwner(AOwner)
    , FOrder(std::move(AOrder))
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

QList<QPointer<TQORDictionary>> TQORDictionaries::Snapshot() const
{
    return QList<QPointer<TQORDictionary>>(FAll.cbegin(), FAll.cend());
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
    ++FMembershipSerial;
    Sort();
    Changed();
}

void TQORDictionaries::RemoveOf(TQORDictFile* AFile)
{
    // All of the file's dictionaries leave the list before the first is destroyed: each
    // destruction notifies the application, which may close other files meanwhile, and the
    // list then changes under any walk by index.
    QList<TQORDictionary*> leaving;
    for (qsizetype i = FAll.size() - 1; i >= 0; --i) {
        if (FAll.at(i)->Source() == AFile)
            leaving.append(FAll.takeAt(i));
    }
    if (!leaving.isEmpty()) {
        ++FMembershipSerial;
        UpdateArrays();
    }
    // Each destructor closes its dictionary first, with its own notification, and QObject nulls
    // the QPointers to it only after that. This is safe because the dictionary has already left
    // the set: no snapshot taken from now on holds it, and a walk whose older snapshot does is
    // suspended below this deletion and looks at its pointer only after the deletion returned.
    for (TQORDictionary* dict : std::as_const(leaving))
        delete dict;
    Changed();
}

void TQORDictionaries::ActivateIds(const QStringList& AIds)
{
    std::exception_ptr firstError;
    for (const QPointer<TQORDictionary>& dict : Snapshot()) {
        if (!dict)
            continue;
        try {
            dict->SetActive(AIds.contains(dict->FullId(), Qt::CaseSensitive));
        } catch (...) {
            if (!firstError)
                firstError = std::current_exception();
        }
    }
    if (firstError)
        std::rethrow_exception(firstError);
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
    // A comparison handler may also close a package, which destroys dictionaries that the copy
    // still holds: from then on nothing more is compared, and the result keeps only what is
    // still in the set.
    const quint64 serial = FMembershipSerial;
    QList<TQORDictionary*> sorted = FAll;
    std::stable_sort(sorted.begin(), sorted.end(), [this, serial](TQORDictionary* L, TQORDictionary* R) {
        return FMembershipSerial == serial && FOrder(L, R) < 0;
    });
    if (FMembershipSerial != serial) {
        const QSet<TQORDictionary*> present(FAll.cbegin(), FAll.cend());
        QSet<TQORDictionary*> kept;
        QList<TQORDictionary*> merged;
        for (TQORDictionary* dict : std::as_const(sorted))
            if (present.contains(dict) && !kept.contains(dict)) {
                merged.append(dict);
                kept.insert(dict);
            }
        for (TQORDictionary* dict : std::as_const(FAll))
            if (!kept.contains(dict))
                merged.append(dict);
        sorted = std::move(merged);
    }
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
