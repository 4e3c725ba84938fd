#pragma once

#include <QString>

#include <functional>

class QObject;

class QWidget;

// What the demo reads from its three kinds of edit widget, in one place: the word the user
// selected and the sentence around the scan's current error. Other widgets read as empty.
namespace EditAccess {

// The selection, or the word at the caret when nothing is selected.
QString SelectedWord(const QWidget* AEdit);

// Calls AHandler (in AContext's lifetime) whenever the selection or the caret moves.
void WatchSelection(QWidget* AEdit, QObject* AContext, const std::function<void()>& AHandler);

// Selects the first occurrence of AText; false when there is none.
bool Select(QWidget* AEdit, const QString& AText);

// The error word (the selection the scan made) with the text around it, cut to its sentence.
struct TErrorContext
{
    QString Before;
    QString Word;
    QString After;
};
TErrorContext ErrorContext(const QWidget* AEdit);

}
