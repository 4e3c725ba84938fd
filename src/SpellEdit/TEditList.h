#pragma once

#include "SpellEdit/TQORSpellEdit.h"
#include "platform/TComponent.h"

#include <QList>
#include <QPointer>
#include <memory>
#include <unordered_map>

// The registry of adapters: at most one per widget, found by the widget. It owns them.
//
// Application code runs inside the adapter's calls (the widget's signals, a checker's DoDraw, a
// scan notifier) and may turn checking off, or destroy the widget or the checker, from there.
// So an adapter leaves in two steps: it is detached at once (no hooks, no painting, no link for
// the widget's query) and freed later by the event loop, when none of its calls is running.
class TQORSpellEdit::TEditList : public TComponent
{
public:
    TEditList();
    // Releases the adapters left, which unhooks their widgets.
    ~TEditList() override;

    TQORSpellEdit* Find(const QWidget* E) const;
    void Add(QWidget* E);
    // Detaches E's adapter and repaints E without underlines; the adapter is freed later.
    void Remove(QWidget* E);

protected:
    void Notification(QObject* AComponent, TOperation Operation) override;

private:
    // Detaches AItem and hands it to the event loop to free.
    void Retire(std::unique_ptr<TQORSpellEdit> AItem);

    // Keyed by QObject: a widget being destroyed is only a QObject any more.
    std::unordered_map<const QObject*, std::unique_ptr<TQORSpellEdit>> FItems;
    // Detached adapters the event loop has not freed yet; freed here if the loop never runs again.
    QList<QPointer<TQORSpellEdit>> FRetired;
};
