/*
 * Items add themselves to their collection when built and remove themselves when destroyed, so the
 * collection's list follows their lifetimes. The collection makes items only through its factory
 * and deletes them through Destroy, which runs BeforeDestruction first and copes with an item that
 * deleted itself there. IDs count up per collection, while Index is the item's current position
 * and shifts as items come and go. Out-of-range indexes raise EListError, and Assign rebuilds the
 * list from copies of another collection's items.
 */
#include "platform/TCollection.h"

#include "platform/Exception.h"

#include <QPointer>

namespace {

[[noreturn]] void RaiseIndexError(int AIndex)
{
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(AIndex));
}

}

TCollectionItem::TCollectionItem(TCollection* ACollection)
    : FCollection(ACollection)
    , FID(ACollection->FNextID++)
{
    ACollection->FItems.append(this);
}

TCollectionItem::~TCollectionItem()
{
    if (FCollection)
        FCollection->FItems.removeOne(this);
}

int TCollectionItem::Index() const
{
    return FCollection ? int(FCollection->FItems.indexOf(this)) : -1;
}

void TCollectionItem::Assign(const TCollectionItem& ASource)
{
    throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2")
                            .arg(QString::fromLatin1(ASource.metaObject()->className()),
                                 QString::fromLatin1(metaObject()->className())));
}

TCollection::TCollection(TItemFactory AFactory)
    : FFactory(std::move(AFactory))
{
}

TCollection::~TCollection()
{
    Clear();
}

TCollectionItem* TCollection::Item(int AIndex) const
{
    if (AIndex < 0 || AIndex >= FItems.size())
        RaiseIndexError(AIndex);
    return FItems.at(AIndex);
}

TCollectionItem* TCollection::AddItem()
{
    return FFactory(this);
}

TCollectionItem* TCollection::InsertItem(int AIndex)
{
    if (AIndex < 0 || AIndex > FItems.size())
        RaiseIndexError(AIndex);
    TCollectionItem* item = FFactory(this);
    // The item's constructor appended it, so it sits last; moving it places it, e.g. with 3 items
    // InsertItem(1) moves the entry at index 3 to index 1.
    FItems.move(FItems.size() - 1, AIndex);
    return item;
}

TCollectionItem* TCollection::FindItemID(int AID) const
{
    for (TCollectionItem* item : FItems)
        if (item->ID() == AID)
            return item;
    return nullptr;
}

void TCollection::Delete(int AIndex)
{
    Destroy(Item(AIndex));
}

void TCollection::Clear()
{
    // From the end, so that indexes of the items still to go stay valid while each one closes.
    while (!FItems.isEmpty())
        Destroy(FItems.last());
}

void TCollection::Destroy(TCollectionItem* AItem)
{
    // If BeforeDestruction already deleted the item, the guarded pointer is null here and the
    // delete does nothing.
    const QPointer<TCollectionItem> item = AItem;
    item->BeforeDestruction();
    delete item.data();
}

void TCollection::Assign(const TCollection& ASource)
{
    if (&ASource == this)
        return;
    // Copying an item can run application code (a dictionary file opens), which may delete
    // items of either collection: walk guarded pointers taken before anything changes.
    QList<QPointer<TCollectionItem>> sources;
    sources.reserve(ASource.FItems.size());
    for (TCollectionItem* source : ASource.FItems)
        sources.append(source);
    Clear();
    for (const QPointer<TCollectionItem>& source : std::as_const(sources)) {
        if (!source)
            continue;
        TCollectionItem* item = AddItem();
        item->Assign(*source);
    }
}
