#include "SpellEdit/TQORTextDocumentBackend.h"

#include "framework/TQORAreaAdder.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QTextLayout>
#include <QtMath>

namespace {

// The point at which the paragraph at the top of the viewport is looked up. QTextEdit keeps its
// document margin above the first paragraph, and while it is still laying out a long document a
// point in that margin answers a paragraph far below the one shown; just under it, it answers
// right.
QPoint FirstRowProbe(const QPlainTextEdit*)
{
    return QPoint(0, 0);
}

QPoint FirstRowProbe(const QTextEdit* AEdit)
{
    return QPoint(0, qCeil(AEdit->document()->documentMargin()));
}

// QTextEdit offers "Copy Link Location" over a link and wants the point in document
// coordinates for that; plain text has no links.
QMenu* StandardMenu(QPlainTextEdit* AEdit, const QPoint&)
{
    return AEdit->createStandardContextMenu();
}

QMenu* StandardMenu(QTextEdit* AEdit, const QPoint& APoint)
{
    const QScrollBar* h = AEdit->horizontalScrollBar();
    const int x = AEdit->isRightToLeft() ? h->maximum() - h->value() : h->value();
    return AEdit->createStandardContextMenu(APoint + QPoint(x, AEdit->verticalScrollBar()->value()));
}

struct TRowSpan
{
    int Top;
    int Bottom; // exclusive
};

TRowSpan RowSpan(const QPointF& AOrigin, const QTextLine& ALine)
{
    return {qRound(AOrigin.y() + ALine.y()), qRound(AOrigin.y() + ALine.y() + ALine.height())};
}

}

template <class TEdit>
TQORTextDocumentBackend<TEdit>::TQORTextDocumentBackend(TEdit* AEdit)
    : TQOREditBackend(AEdit)
{
    QObject::connect(AEdit, &TEdit::cursorPositionChanged, this, &TQOREditBackend::CaretMoved);
    QObject::connect(AEdit, &TEdit::selectionChanged, this, &TQOREditBackend::CaretMoved);
    // A new document is set without a signal of its own; the widget announces new text, though.
    QObject::connect(AEdit, &TEdit::textChanged, this, [this] { FollowDocument(); });
    WatchDocument();
}

template <class TEdit>
QTextDocument* TQORTextDocumentBackend<TEdit>::Document() const
{
    return Widget()->document();
}

template <class TEdit>
bool TQORTextDocumentBackend<TEdit>::WatchDocument()
{
    QTextDocument* document = Document();
    if (document == FDocument)
        return false;
    if (FDocument)
        QObject::disconnect(FDocument, nullptr, this, nullptr);
    FDocument = document;
    FChange = {};
    QObject::connect(document, &QTextDocument::contentsChange, this,
                     [this](int APos, int ARemoved, int AAdded) { DocumentChanged(APos, ARemoved, AAdded); });
    QObject::connect(document, &QTextDocument::contentsChanged, this, [this] { EditCompleted(); });
    return true;
}

template <class TEdit>
void TQORTextDocumentBackend<TEdit>::FollowDocument()
{
    if (WatchDocument())
        Q_EMIT TextChanged(false, 0, 0, Document()->characterCount());
}

template <class TEdit>
void TQORTextDocumentBackend<TEdit>::DocumentChanged(int APos, int ARemoved, int AAdded)
{
    FChange = {APos, ARemoved, AAdded};
}

template <class TEdit>
void TQORTextDocumentBackend<TEdit>::EditCompleted()
{
    const TChange change = FChange;
    FChange = {};
    if (change.Pos < 0) {
        Q_EMIT TextChanged(false, 0, 0, 0);
        return;
    }
    // Typing leaves the caret right behind what it inserted (or where it deleted); setting the
    // text, or an edit elsewhere, does not.
    const QTextCursor cursor = Widget()->textCursor();
    const bool typed = !cursor.hasSelection() && cursor.position() == change.Pos + change.Added;
    Q_EMIT TextChanged(typed, change.Pos, change.Removed, change.Added);
}

template <class TEdit>
void TQORTextDocumentBackend<TEdit>::Refresh()
{
    FollowDocument();
}

template <class TEdit>
QWidget* TQORTextDocumentBackend<TEdit>::PaintWidget() const
{
    return Widget()->viewport();
}

template <class TEdit>
bool TQORTextDocumentBackend<TEdit>::IsReadOnly() const
{
    return Widget()->isReadOnly();
}

template <class TEdit>
int TQORTextDocumentBackend<TEdit>::FragmentCount() const
{
    return Document()->blockCount();
}

template <class TEdit>
int TQORTextDocumentBackend<TEdit>::FragmentAt(int APos) const
{
    return Document()->findBlock(APos).blockNumber();
}

template <class TEdit>
bool TQORTextDocumentBackend<TEdit>::Text(int AFragmentId, QString& AText, int& AOffset) const
{
    const QTextBlock block = Document()->findBlockByNumber(AFragmentId);
    if (!block.isValid())
        return false;
    AText = block.text();
    AOffset = block.position();
    return true;
}

template <class TEdit>
int TQORTextDocumentBackend<TEdit>::SelectionStart() const
{
    return Widget()->textCursor().selectionStart();
}

template <class TEdit>
void TQORTextDocumentBackend<TEdit>::Replace(int AStart, int ACount, const QString& AText)
{
    const int last = Document()->characterCount() - 1;
    QTextCursor cursor = Widget()->textCursor();
    cursor.setPosition(qBound(0, AStart, last));
    cursor.setPosition(qBound(0, AStart + qMax(0, ACount), last), QTextCursor::KeepAnchor);
    cursor.beginEditBlock();
    cursor.insertText(AText);
    cursor.endEditBlock();
    Widget()->setTextCursor(cursor);
}

template <class TEdit>
void TQORTextDocumentBackend<TEdit>::Select(int AStart, int ACount)
{
    const int last = Document()->characterCount() - 1;
    QTextCursor cursor(Document());
    cursor.setPosition(qBound(0, AStart, last));
    cursor.setPosition(qBound(0, AStart + qMax(0, ACount), last), QTextCursor::KeepAnchor);
    Widget()->setTextCursor(cursor);
    Widget()->ensureCursorVisible();
}

template <class TEdit>
int TQORTextDocumentBackend<TEdit>::PositionAt(const QPoint& APoint) const
{
    return Widget()->cursorForPosition(APoint).position();
}

template <class TEdit>
QMenu* TQORTextDocumentBackend<TEdit>::CreateStandardContextMenu(const QPoint& APoint)
{
    return StandardMenu(Widget(), APoint);
}

template <class TEdit>
bool TQORTextDocumentBackend<TEdit>::Origin(const QTextBlock& ABlock, QPointF& AOrigin) const
{
    const QTextLayout* layout = ABlock.layout();
    if (!layout || layout->lineCount() == 0)
        return false;
    // The widget places the caret at the layout's origin plus the line's own offsets; taking
    // those back out of the caret rectangle of the paragraph's start leaves the origin.
    const QTextLine first = layout->lineAt(0);
    const QRect caret = Widget()->cursorRect(QTextCursor(ABlock));
    AOrigin = QPointF(caret.left() - first.cursorToX(0), caret.top() - first.y());
    return true;
}

template <class TEdit>
QTextBlock TQORTextDocumentBackend<TEdit>::FirstVisibleBlock(int ARectTop) const
{
    QTextBlock block = Widget()->cursorForPosition(FirstRowProbe(Widget())).block();
    if (!block.isValid())
        block = Document()->firstBlock();
    // A paragraph above the probe can still reach into the painted area.
    for (QTextBlock previous = block.previous(); previous.isValid() && previous.isVisible();
         previous = previous.previous()) {
        QPointF origin;
        if (!Origin(previous, origin))
            break;
        const QTextLayout* layout = previous.layout();
        if (RowSpan(origin, layout->lineAt(layout->lineCount() - 1)).Bottom <= ARectTop)
            break;
        block = previous;
    }
    return block;
}

template <class TEdit>
void TQORTextDocumentBackend<TEdit>::ForEachRow(const QRect& ARect, const TRowProc& AProc)
{
    const QRect clip = ARect & PaintWidget()->rect();
    const int limit = clip.bottom() + 1;
    QTextBlock block = FirstVisibleBlock(ARect.top());
    for (int number = block.blockNumber(); block.isValid(); block = block.next(), ++number) {
        if (!block.isVisible())
            continue;
        QPointF origin;
        if (!Origin(block, origin))
            return; // not laid out, so not shown: nothing below is either
        const QTextLayout* layout = block.layout();
        const int x = qRound(origin.x());
        for (int row = 0; row < layout->lineCount(); ++row) {
            const TRowSpan span = RowSpan(origin, layout->lineAt(row));
            if (span.Top >= limit)
                return;
            if (span.Bottom > ARect.top())
                AProc(number, row, x, span.Bottom - KUnderlineHeight, clip);
        }
    }
}

template <class TEdit>
void TQORTextDocumentBackend<TEdit>::RowAreas(int AFragmentId, int ARow, TQORAreaAdder& AErrors)
{
    const QTextBlock block = Document()->findBlockByNumber(AFragmentId);
    QPointF origin;
    if (!block.isValid() || !Origin(block, origin) || ARow < 0 || ARow >= block.layout()->lineCount())
        return;
    const QTextLine line = block.layout()->lineAt(ARow);
    const int base = block.position();
    const int rowStart = base + line.textStart();
    const int rowEnd = rowStart + line.textLength();
    const int x = qRound(origin.x());
    int start = 0;
    int count = 0;
    while (AErrors.NextError(start, count)) {
        const int from = qMax(start, rowStart);
        const int to = qMin(start + count, rowEnd);
        if (from >= to)
            continue;
        // Both ends on this row, so a word that the row ends is measured to its last letter.
        const int x1 = qRound(origin.x() + line.cursorToX(from - base)) - x;
        const int x2 = qRound(origin.x() + line.cursorToX(to - base)) - x;
        AErrors.AddArea(qMin(x1, x2), qMax(x1, x2));
    }
}

template <class TEdit>
void TQORTextDocumentBackend<TEdit>::UpdateRange(int AStart, int AEnd)
{
    QWidget* viewport = PaintWidget();
    for (QTextBlock block = Document()->findBlock(AStart); block.isValid() && block.position() <= AEnd;
         block = block.next()) {
        QPointF origin;
        if (!block.isVisible() || !Origin(block, origin))
            continue;
        const QTextLayout* layout = block.layout();
        for (int row = 0; row < layout->lineCount(); ++row) {
            const QTextLine line = layout->lineAt(row);
            const int rowStart = block.position() + line.textStart();
            if (rowStart > AEnd)
                break;
            if (rowStart + line.textLength() < AStart)
                continue;
            const TRowSpan span = RowSpan(origin, line);
            viewport->update(QRect(0, span.Top, viewport->width(), span.Bottom - span.Top));
        }
    }
}

template class TQORTextDocumentBackend<QPlainTextEdit>;
template class TQORTextDocumentBackend<QTextEdit>;
