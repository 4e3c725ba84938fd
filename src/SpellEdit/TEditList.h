#pragma once

#include "SpellEdit/TQORSpellEdit.h"
#include "platform/TComponent.h"

#include <QList>

// The registry of adapters: at most one per widget. It owns them and releases a widget's adapter
// as soon as the widget is destroyed.
class TQORSpellEdit::TEditList : public TComponent
{
public:
    TEditList();
    // Releases the adapters left, which unhooks their widgets.
    ~TEditList() override;

    bool TryGet(const QWidget* E, TQORSpellEdit*& AItem) const;
    void Add(QWidget* E);
    // Releases E's adapter and repaints E without underlines.
    void Remove(QWidget* E);

protected:
    void Notification(QObject* AComponent, TOperation Operation) override;

private:
    QList<TQORSpellEdit*> FItems;
};
