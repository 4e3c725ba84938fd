#include "SpellEdit/TQORTextDocumentBackend.h"

#include "SpellEdit/AddTextAreas.h"
#include "framework/TQORAreaAdder.h"

#include <QAbstractTextDocumentLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextEdit>
#include <QTextLayout>
#include <QtMath>

namespace {

// The topmost point at which a paragraph is looked up by position. QTextEdit keeps its document
// margin above the first paragraph, and while it is still laying out a long document a point in
// that margin answers a paragraph far below the one shown; just under the margin it answers
// right.
QPoint FirstRowProbe(const QPlainTextEdit*)
{
    return QPoint(0, 0);
}

QPoint FirstRowProbe(const QTextEdit* AEdit)
{
    return QPoint(0, qCeil(AEdit->document()->documentMargin()));
}

// How far QTextEdit's viewport is scrolled into its document.
QPoint ScrollOffset(const QTextEdit* AEdit)
{
    const QScrollBar* h = AEdit->horizontalScrollBar();
    return QPoint(AEdit->isRightToLeft() ? h->maximum() - h->value() : h->value(), AEdit->verticalScrollBar()->value());
}

// QTextEdit offers "Copy Link Location" over a link and wants the point in document
// coordinates for that; plain text has no links.
QMenu* StandardMenu(QPlainTextEdit* AEdit, const QPoint&)
{
    return AEdit->createStandardContextMenu();
}

QMenu* StandardMenu(QTextEdit* AEdit, const QPoint& APoint)
{
    return AEdit->createStandardContextMenu(APoint + ScrollOffset(AEdit));
}

// QPlainTextEdit lays its paragraphs out while it paints them; the underlines are measured
// before, so a paragraph about to be painted is laid out first. QTextEdit's layout is ahead.
void EnsureLaidOut(const QPlainTextEdit* AEdit, const QTextBlock& ABlock)
{
    AEdit->document()->documentLayout()->blockBoundingRect(ABlock);
}

void EnsureLaidOut(const QTextEdit*, const QTextBlock&) {}

bool LaidOut(const QTextBlock& ABlock)
{
    const QTextLayout* layout = ABlock.layout();
    return layout && layout->lineCount() > 0;
}

// Where a laid-out paragraph's layout origin lies in the viewport: the point that its lines'
// positions and QTextLine::cursorToX are relative to.
//
// QTextEdit's document layout places every paragraph in the document, tables and frames
// included; the viewport shows it shifted by the scroll bars.
QPointF BlockOrigin(const QTextEdit* AEdit, const QTextBlock& ABlock)
{
    return AEdit->document()->documentLayout()->blockBoundingRect(ABlock).topLeft() - ScrollOffset(AEdit);
}

// QPlainTextEdit places paragraphs relative to the one at the top of the viewport, which only
// its caret rectangle tells; taking the line's own offsets out of it leaves the origin. That
// shapes the paragraph's first row again, so painting asks it of the first paragraph only and
// steps from there, as the widget does.
QPointF BlockOrigin(const QPlainTextEdit* AEdit, const QTextBlock& ABlock)
{
    const QTextLine first = ABlock.layout()->lineAt(0);
    const QRect caret = AEdit->cursorRect(QTextCursor(ABlock));
    return QPointF(caret.left() - first.cursorToX(0), caret.top() - first.y());
}

// The origin of the paragraph after ABlock, whose origin is AOrigin.
QPointF NextOrigin(const QTextEdit* AEdit, const QTextBlock& ABlock, const QPointF&)
{
    return BlockOrigin(AEdit, ABlock.next());
}

QPointF NextOrigin(const QPlainTextEdit* AEdit, const QTextBlock& ABlock, const QPointF& AOrigin)
{
    return AOrigin + QPointF(0, AEdit->document()->documentLayout()->blockBoundingRect(ABlock).height());
}

// The origin of the paragraph before ABlock, whose origin is AOrigin.
QPointF PreviousOrigin(const QTextEdit* AEdit, const QTextBlock& ABlock, const QPointF&)
{
    return BlockOrigin(AEdit, ABlock.previous());
}

QPointF PreviousOrigin(const QPlainTextEdit* AEdit, const QTextBlock& ABlock, const QPointF& AOrigin)
{
    return AOrigin - QPointF(0, AEdit->document()->documentLayout()->blockBoundingRect(ABlock.previous()).height());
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
    FText = {};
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
    FText = {};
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
void TQORTextDocumentBackend<TEdit>::Detach()
{
    TQOREditBackend::Detach();
    if (FDocument)
        QObject::disconnect(FDocument, nullptr, this, nullptr);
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
    const QTextDocument* document = Document();
    const QTextBlock block = document->findBlockByNumber(AFragmentId);
    if (!block.isValid())
        return false;
    // The document announces a change only when its edit block ends: a paragraph of another
    // length or place is built again at once.
    if (FText.Document != document || FText.Fragment != AFragmentId || FDocument != document
        || FText.Offset != block.position() || FText.Text.size() != block.length() - 1)
        FText = {document, AFragmentId, block.text(), block.position()};
    AText = FText.Text;
    AOffset = FText.Offset;
    return true;
}

template <class TEdit>
int TQORTextDocumentBackend<TEdit>::SelectionStart() const
{
    return Widget()->textCursor().selectionStart();
}

template <class TEdit>
QTextCursor TQORTextDocumentBackend<TEdit>::Range(QTextCursor ACursor, int AStart, int ACount) const
{
    const qint64 last = Document()->characterCount() - 1;
    const qint64 start = qBound(qint64(0), qint64(AStart), last);
    ACursor.setPosition(int(start));
    ACursor.setPosition(int(qBound(start, qint64(AStart) + qMax(0, ACount), last)), QTextCursor::KeepAnchor);
    return ACursor;
}

template <class TEdit>
void TQORTextDocumentBackend<TEdit>::Replace(int AStart, int ACount, const QString& AText)
{
    // Through the widget's own cursor, which ends up behind the replacement, as after typing.
    QTextCursor cursor = Range(Widget()->textCursor(), AStart, ACount);
    cursor.beginEditBlock();
    if (cursor.hasSelection()) {
        // The replacement takes the format of the word's first character, as word processors
        // do; inserting over a selection would give it that of the last one.
        QTextCursor first(Document());
        first.setPosition(cursor.selectionStart() + 1);
        cursor.insertText(AText, first.charFormat());
    } else {
        cursor.insertText(AText);
    }
    cursor.endEditBlock();
    Widget()->setTextCursor(cursor);
}

template <class TEdit>
void TQORTextDocumentBackend<TEdit>::Select(int AStart, int ACount)
{
    Widget()->setTextCursor(Range(QTextCursor(Document()), AStart, ACount));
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
    if (!LaidOut(ABlock))
        return false;
    AOrigin = BlockOrigin(Widget(), ABlock);
    return true;
}

template <class TEdit>
QTextBlock TQORTextDocumentBackend<TEdit>::FirstBlockIn(const QRect& ARect, QPointF& AOrigin) const
{
    // Looked up at the area's top rather than the viewport's: a typed key repaints one row, and
    // measuring the paragraphs above it would cost more than painting it.
    const QPoint probe = FirstRowProbe(Widget());
    QTextBlock block = Widget()->cursorForPosition(QPoint(probe.x(), qMax(probe.y(), ARect.top()))).block();
    if (!block.isValid())
        block = Document()->firstBlock();
    EnsureLaidOut(Widget(), block);
    if (!Origin(block, AOrigin))
        return block;
    // A paragraph above the probe can still reach into the area. While a long document is being
    // laid out the lookup may answer a paragraph below the one shown; this walks back to it.
    for (QTextBlock previous = block.previous(); previous.isValid() && previous.isVisible() && LaidOut(previous);
         previous = previous.previous()) {
        const QPointF origin = PreviousOrigin(Widget(), block, AOrigin);
        const QTextLayout* layout = previous.layout();
        if (RowSpan(origin, layout->lineAt(layout->lineCount() - 1)).Bottom <= ARect.top())
            break;
        block = previous;
        AOrigin = origin;
    }
    return block;
}

template <class TEdit>
void TQORTextDocumentBackend<TEdit>::ForEachBlock(const QRect& AClip, const TBlockProc& AProc) const
{
    QPointF origin;
    QTextBlock block = FirstBlockIn(AClip, origin);
    for (int number = block.blockNumber(); block.isValid(); ++number) {
        if (block.isVisible()) {
            if (!LaidOut(block))
                return; // not laid out, so not shown: nothing below is either
            const QTextLayout* layout = block.layout();
            if (RowSpan(origin, layout->lineAt(0)).Top > AClip.bottom() || !AProc(block, number, origin))
                return;
            if (RowSpan(origin, layout->lineAt(layout->lineCount() - 1)).Bottom > AClip.bottom())
                return; // the next paragraph starts below
        }
        const QTextBlock next = block.next();
        if (next.isValid() && next.isVisible())
            EnsureLaidOut(Widget(), next);
        if (!next.isValid() || (next.isVisible() && !LaidOut(next)))
            return;
        origin = NextOrigin(Widget(), block, origin);
        block = next;
    }
}

template <class TEdit>
void TQORTextDocumentBackend<TEdit>::KeepGlyphs()
{
    ReleaseGlyphs();
    // One paragraph only: a kept paragraph holds its glyphs until it is painted again.
    const QTextBlock block = Widget()->textCursor().block();
    QTextLayout* layout = block.isValid() ? block.layout() : nullptr;
    if (layout && !layout->cacheEnabled()) {
        layout->setCacheEnabled(true);
        FKept = block;
    }
}

template <class TEdit>
void TQORTextDocumentBackend<TEdit>::ReleaseGlyphs()
{
    if (FKept.isValid())
        FKept.layout()->setCacheEnabled(false);
    FKept = QTextBlock();
}

template <class TEdit>
void TQORTextDocumentBackend<TEdit>::ForEachRow(const QRect& ARect, const TRowProc& AProc)
{
    const QRect clip = ARect & PaintWidget()->rect();
    if (clip.isEmpty())
        return;
    const auto painted = qScopeGuard([this] { FPainting.reset(); });
    ForEachBlock(clip, [&](const QTextBlock& ABlock, int ANumber, const QPointF& AOrigin) {
        // RowAreas, called back for these rows, needs the same origin.
        FPainting = TPainting{ANumber, AOrigin};
        const QTextLayout* layout = ABlock.layout();
        const int x = qRound(AOrigin.x());
        for (int row = 0; row < layout->lineCount(); ++row) {
            const TRowSpan span = RowSpan(AOrigin, layout->lineAt(row));
            if (span.Top > clip.bottom())
                return false;
            if (span.Bottom > clip.top())
                AProc(ANumber, row, x, span.Bottom - KUnderlineHeight, clip);
        }
        return true;
    });
}

template <class TEdit>
void TQORTextDocumentBackend<TEdit>::RowAreas(int AFragmentId, int ARow, TQORAreaAdder& AErrors)
{
    const QTextBlock block = Document()->findBlockByNumber(AFragmentId);
    QPointF origin;
    if (FPainting && FPainting->Fragment == AFragmentId)
        origin = FPainting->Origin;
    else if (!block.isValid() || !Origin(block, origin))
        return;
    if (ARow < 0 || ARow >= block.layout()->lineCount())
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
        // Only the row's part, so a word that the row ends is measured to its last letter.
        AddTextAreas(line, from - base, to - from, origin.x(), x, AErrors);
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
