#pragma once

#include "qorspell_export.h"

#include <QObject>
#include <memory>
#include <optional>

class QContextMenuEvent;
class QEvent;
class QAction;
class QMenu;
class QPaintEvent;
class QPainter;
class QPoint;
class QRect;
class QWidget;
class TQOREditBackend;
class TQORHookContext;
class TQORSpellLink;
struct TQORTextRange;

// Live spell checking of an edit widget: a QLineEdit, QPlainTextEdit or QTextEdit, subclasses
// included, never subclassed itself. The adapter gives the widget a spell link, watches its
// typing, caret and text through event filters and signals, paints the link's underlines over
// what the widget painted, answers the framework's query for the link, and puts suggestions at
// the top of the widget's context menu over a misspelled word.
//
// One adapter per widget, kept by a process-wide registry that releases it when the widget is
// destroyed. A released adapter is detached at once and freed later, by the event loop: the
// application may release it from code that the adapter itself called.
class QORSPELL_EXPORT TQORSpellEdit : public QObject
{
    Q_OBJECT

public:
    class TEditList;
    class TEditHost;

    // Gives E an adapter unless it has one; a widget of another kind is left alone.
    static void Add(QWidget* E);
    // Detaches E's adapter, if any; the widget then paints as it did before. Safe from any of
    // the widget's signals and handlers, its paintEvent included.
    static void Remove(QWidget* E);
    // Whether E is a widget that an adapter can check.
    static bool Supports(QWidget* E);
    // Create and release the registry, at the package's start-up and shutdown.
    static void Startup();
    static void Shutdown();

    // For applications with a context menu of their own: when an underlined word lies at APos
    // (in the coordinates of AEdit's context-menu event: a text edit's viewport, a line edit
    // itself), puts up to eight suggestions for it, or a disabled "No suggestions", and a
    // separator at the top of AMenu; then, when the checker offers them, "Add to dictionary" and
    // "Ignore all" and another separator. Choosing a suggestion replaces the word as one edit
    // that the user can undo; adding or ignoring takes the word's underline away in every
    // widget of that checker. False, and AMenu unchanged, when there is no such word or AEdit is
    // not checked.
    static bool AddSuggestions(QMenu* AMenu, QWidget* AEdit, const QPoint& APos);

    ~TQORSpellEdit() override;

private:
    explicit TQORSpellEdit(QWidget* E);
    // Stops everything at once: no hooks, no painting, no link for the widget's query, no more
    // requests. Calls of the adapter still running return without touching the widget again.
    void Detach();

    // Sees every event of the widget (and of its viewport) before the widget does.
    bool WndProc(QEvent* AEvent, TQORHookContext& AContext);
    // Paints the widget, then the underlines over it; false when there is nothing to add.
    bool PaintHandler(QPaintEvent* AEvent, TQORHookContext& AContext);
    bool ContextMenu(QContextMenuEvent* AEvent, const QPoint& APos);
    bool FillMenu(QMenu* AMenu, const QPoint& APos);
    // "Add to dictionary" and "Ignore all" for AWord, as far as the checker offers them.
    QList<QAction*> OwnWordActions(QMenu* AMenu, const QString& AWord);
    void ReplaceWord(const TQORTextRange& ARange, const QString& AWord, const QString& AReplacement);
    // The error under a point of the painting widget.
    std::optional<TQORTextRange> ErrorAtPoint(const QPoint& APos, int& AFragmentId);

    void TextChanged(bool ATyped, int APos, int ARemoved, int AAdded);
    // Tells the link where the caret is when it moved, or always with AForce.
    void CheckCaret(bool AForce);
    // Shows the word being typed: the user has left it without moving the caret.
    void ReleaseHeld();
    // Repaints what the link's word held back may have changed, the caret having been at
    // APrevious.
    void RepaintHeld(int APrevious);
    // Schedule a caret check or a repaint; at most one of each waits per widget.
    void CheckCaretAsync();
    void RedrawAsync();
    // Repaints the rows of the error at APos, if there is one.
    void RepaintErrorAt(int APos);
    // A password field must never reach the checker.
    void UpdateEnabled();

    QWidget* FEdit; // compared, never used, once the widget is destroyed
    bool FDetached = false;
    std::unique_ptr<TQOREditBackend> FBackend;
    std::unique_ptr<TQORSpellLink> FLink;
    int FLastCaret = 0;
    // A key that types is being handled by the widget: only its changes hold a word back.
    bool FTypingKey = false;

    // Defined with the package's start-up, which creates and releases it.
    static std::unique_ptr<TEditList> FList;
};
