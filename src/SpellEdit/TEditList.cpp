#include "SpellEdit/TEditList.h"

#include "SpellEdit/TQOREditBackend.h"

TQORSpellEdit::TEditList::TEditList() = default;

TQORSpellEdit::TEditList::~TEditList()
{
    // Left only by widgets that outlive the package: they must not keep filters into its code.
    // Nothing of the adapters runs any more at shutdown.
    FItems.clear();
    for (const QPointer<TQORSpellEdit>& item : std::exchange(FRetired, {}))
        delete item.data();
}

TQORSpellEdit* TQORSpellEdit::TEditList::Find(const QWidget* E) const
{
    const auto found = FItems.find(E);
    return found == FItems.end() ? nullptr : found->second.get();
}

void TQORSpellEdit::TEditList::Add(QWidget* E)
{
    if (!E || Find(E) || !TQOREditBackend::Supports(E))
        return;
    FItems.emplace(E, std::unique_ptr<TQORSpellEdit>(new TQORSpellEdit(E)));
    FreeNotification(E);
}

void TQORSpellEdit::TEditList::Remove(QWidget* E)
{
    const auto found = FItems.find(E);
    if (found == FItems.end())
        return;
    std::unique_ptr<TQORSpellEdit> item = std::move(found->second);
    FItems.erase(found);
    RemoveFreeNotification(E);
    Retire(std::move(item));
}

void TQORSpellEdit::TEditList::Retire(std::unique_ptr<TQORSpellEdit> AItem)
{
    AItem->Detach();
    FRetired.removeAll(nullptr);
    FRetired.append(AItem.get());
    // deleteLater waits for the event loop that runs now to return to where it was called
    // from, so an application's modal loop inside one of the adapter's calls frees nothing.
    AItem.release()->deleteLater();
}

void TQORSpellEdit::TEditList::Notification(QObject* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation != TOperation::opRemove)
        return;
    // The widget is gone: its adapter is found by the pointer alone and detached without
    // touching it.
    const auto found = FItems.find(AComponent);
    if (found == FItems.end())
        return;
    std::unique_ptr<TQORSpellEdit> item = std::move(found->second);
    FItems.erase(found);
    Retire(std::move(item));
}
