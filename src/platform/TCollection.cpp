#include "platform/TCollection.h"

#include "platform/Exception.h"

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

TCollectionItem* TCollection::AddItem()
{
    return FFactory(this);
}

TCollectionItem* TCollection::InsertItem(int AIndex)
{
    TCollectionItem* item = FFactory(this);
    FItems.move(FItems.size() - 1, qBound(0, AIndex, int(FItems.size()) - 1));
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
    delete FItems.at(AIndex);
}

void TCollection::Clear()
{
    // From the end, so that indexes of the items still to go stay valid while each one closes.
    while (!FItems.isEmpty())
        delete FItems.last();
}

void TCollection::Assign(const TCollection& ASource)
{
    if (&ASource == this)
        return;
    Clear();
    for (TCollectionItem* source : ASource.FItems)
        AddItem()->Assign(*source);
}
