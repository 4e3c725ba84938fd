#include "SpellEdit/TEditList.h"

#include "SpellEdit/TQOREditBackend.h"
#include "framework/TQORSpellMessages.h"

#include <QCoreApplication>
#include <QPointer>

TQORSpellEdit::TEditList::TEditList() = default;

TQORSpellEdit::TEditList::~TEditList()
{
    // Left only by widgets that outlive the package: they must not keep filters into its code.
    qDeleteAll(std::exchange(FItems, {}));
}

bool TQORSpellEdit::TEditList::TryGet(const QWidget* E, TQORSpellEdit*& AItem) const
{
    for (TQORSpellEdit* item : FItems) {
        if (item->FEdit == E) {
            AItem = item;
            return true;
        }
    }
    return false;
}

void TQORSpellEdit::TEditList::Add(QWidget* E)
{
    TQORSpellEdit* item = nullptr;
    if (!E || TryGet(E, item) || !TQOREditBackend::Supports(E))
        return;
    FItems.append(new TQORSpellEdit(E));
    FreeNotification(E);
}

void TQORSpellEdit::TEditList::Remove(QWidget* E)
{
    TQORSpellEdit* item = nullptr;
    if (!TryGet(E, item))
        return;
    FItems.removeOne(item);
    RemoveFreeNotification(E);
    const QPointer<QWidget> painted = item->FBackend->PaintWidget();
    delete item;
    // Requests already on their way would reach the widget itself now.
    QCoreApplication::removePostedEvents(E, TQORSpellMessages::CM_SPELLREDRAW);
    QCoreApplication::removePostedEvents(E, TQORSpellMessages::CM_SPELLCHECKCARET);
    if (painted)
        painted->update();
}

void TQORSpellEdit::TEditList::Notification(QObject* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation != TOperation::opRemove)
        return;
    // The widget is gone: its adapter is found by the pointer alone and released without
    // touching it.
    for (qsizetype i = 0; i < FItems.size(); ++i) {
        if (FItems.at(i)->FEdit == AComponent) {
            delete FItems.takeAt(i);
            return;
        }
    }
}
