#pragma once

#include "qorspell_export.h"

#include <QList>
#include <QObject>
#include <functional>

class TCollection;

// An item of an owned collection. Creating it appends it to its collection; deleting it
// removes it from there.
class QORSPELL_EXPORT TCollectionItem : public QObject
{
    Q_OBJECT

public:
    explicit TCollectionItem(TCollection* ACollection);
    ~TCollectionItem() override;

    TCollection* Collection() const { return FCollection; }
    int ID() const { return FID; }
    int Index() const;

    // Copies what a user of the item expects to be copied; the default refuses.
    virtual void Assign(const TCollectionItem& ASource);

protected:
    // Called by the collection before it deletes the item (Delete, Clear), while the item is
    // still whole: work that runs application code (closing a file) belongs here, where a
    // handler may even delete the item itself, rather than in the destructor.
    virtual void BeforeDestruction() {}

private:
    friend class TCollection;
    TCollection* FCollection;
    int FID;
};

// A collection that owns its items and keeps them in order. Items are made by the factory
// given at construction, so a collection always holds items of its own class.
class QORSPELL_EXPORT TCollection : public QObject
{
    Q_OBJECT

public:
    using TItemFactory = std::function<TCollectionItem*(TCollection*)>;

    explicit TCollection(TItemFactory AFactory);
    ~TCollection() override;

    int Count() const { return int(FItems.size()); }
    // Out-of-range indexes raise EListError.
    TCollectionItem* Item(int AIndex) const;
    TCollectionItem* AddItem();
    // AIndex may be Count(), which appends.
    TCollectionItem* InsertItem(int AIndex);
    TCollectionItem* FindItemID(int AID) const;
    void Delete(int AIndex);
    void Clear();

    // Replaces the items by copies of ASource's items (item Assign).
    void Assign(const TCollection& ASource);

private:
    friend class TCollectionItem;
    void Destroy(TCollectionItem* AItem);

    TItemFactory FFactory;
    QList<TCollectionItem*> FItems;
    int FNextID = 0;
};

// A collection that belongs to a component: its Qt child, deleted with it unless the owner
// deletes it earlier itself.
class QORSPELL_EXPORT TOwnedCollection : public TCollection
{
    Q_OBJECT

public:
    TOwnedCollection(QObject* AOwner, TItemFactory AFactory)
        : TCollection(std::move(AFactory)), FOwner(AOwner)
    {
        setParent(AOwner);
    }

    QObject* Owner() const { return FOwner; }

private:
    QObject* FOwner;
};
