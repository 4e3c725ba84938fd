/*
 * Presents a QLineEdit to the adapter as one paragraph at position 0 holding the displayed text.
 * The widget's caret and selection signals become CaretMoved, and TextSet turns its text signals
 * into TextChanged by comparing the new text with the last one seen. For painting, Layout keeps a
 * single-line QTextLayout of the displayed text; ForEachRow places that line from the caret
 * rectangle, and RowAreas turns each error into pixel areas on it, relative to that place.
 */
#include "SpellEdit/TQORLineEditBackend.h"

#include "SpellEdit/AddTextAreas.h"
#include "framework/TQORAreaAdder.h"

#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>

namespace {

// QLineEdit's caret rectangle starts this far left of the caret.
constexpr int KCaretRectOffset = 5;

}

TQORLineEditBackend::TQORLineEditBackend(QLineEdit* AEdit)
    : TQOREditBackend(AEdit)
    , FLastText(AEdit->displayText())
{
    connect(AEdit, &QLineEdit::cursorPositionChanged, this, &TQOREditBackend::CaretMoved);
    connect(AEdit, &QLineEdit::selectionChanged, this, &TQOREditBackend::CaretMoved);
    // textEdited comes just before textChanged for edits by the user or insert(), never for
    // setText().
    connect(AEdit, &QLineEdit::textEdited, this, [this] { FEdited = true; });
    connect(AEdit, &QLineEdit::textChanged, this, &TQORLineEditBackend::TextSet);
}

TQORLineEditBackend::~TQORLineEditBackend() = default;

QLineEdit* TQORLineEditBackend::Widget() const
{
    return static_cast<QLineEdit*>(Edit());
}

void TQORLineEditBackend::TextSet()
{
    // The flag is read and reset here, so a later setText reports an untyped change.
    const bool typed = FEdited;
    FEdited = false;
    // The displayed text, so positions and differences match the characters that are painted.
    const QString text = Widget()->displayText();
    // The widget does not say what changed: the text between the common start and end did.
    const qsizetype shorter = qMin(text.size(), FLastText.size());
    // Example: "helo world" becoming "hello world" gives prefix 3 and suffix 7, so
    // TextChanged(typed, 3, 0, 1).
    qsizetype prefix = 0;
    while (prefix < shorter && text.at(prefix) == FLastText.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    // The bound keeps the suffix from overlapping the prefix, so removed and added are never
    // negative.
    while (suffix < shorter - prefix && text.at(text.size() - 1 - suffix) == FLastText.at(FLastText.size() - 1 - suffix))
        ++suffix;
    const int removed = int(FLastText.size() - prefix - suffix);
    const int added = int(text.size() - prefix - suffix);
    FLastText = text;
    Q_EMIT TextChanged(typed, int(prefix), removed, added);
}

QWidget* TQORLineEditBackend::PaintWidget() const
{
    return Widget();
}

bool TQORLineEditBackend::IsPassword() const
{
    return Widget()->echoMode() != QLineEdit::Normal;
}

bool TQORLineEditBackend::IsReadOnly() const
{
    return Widget()->isReadOnly();
}

int TQORLineEditBackend::FragmentCount() const
{
    return 1;
}

int TQORLineEditBackend::FragmentAt(int APos) const
{
    // A position equal to the length is still in the paragraph: the caret after the last
    // character.
    return APos >= 0 && APos <= Widget()->displayText().size() ? 0 : -1;
}

bool TQORLineEditBackend::Text(int AFragmentId, QString& AText, int& AOffset) const
{
    if (AFragmentId != 0)
        return false;
    AText = Widget()->displayText();
    AOffset = 0;
    return true;
}

int TQORLineEditBackend::SelectionStart() const
{
    const QLineEdit* edit = Widget();
    // With a selection, the caret counts as the selection's start, whichever end the cursor is on.
    return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

void TQORLineEditBackend::Replace(int AStart, int ACount, const QString& AText)
{
    // The selection is replaced by insert() in one step of the widget's undo.
    Widget()->setSelection(AStart, ACount);
    Widget()->insert(AText);
}

void TQORLineEditBackend::Select(int AStart, int ACount)
{
    Widget()->setSelection(AStart, ACount);
}

int TQORLineEditBackend::PositionAt(const QPoint& APoint) const
{
    return Widget()->cursorPositionAt(APoint);
}

QMenu* TQORLineEditBackend::CreateStandardContextMenu(const QPoint&)
{
    return Widget()->createStandardContextMenu();
}

const QTextLayout& TQORLineEditBackend::Layout()
{
    const QLineEdit* edit = Widget();
    const QString text = edit->displayText();
    // Rebuilt only when the displayed text or the font differs from the ones it was built with.
    if (!FLayout || FLayout->text() != text || FLayoutFont != edit->font()) {
        FLayoutFont = edit->font();
        FLayout = std::make_unique<QTextLayout>(text, FLayoutFont);
        // The widget lays its text out by the direction of the text itself, whatever its own
        // layout direction.
        QTextOption option;
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        option.setTextDirection(Qt::LayoutDirectionAuto);
        FLayout->setTextOption(option);
        FLayout->setCacheEnabled(true);
        FLayout->beginLayout();
        FLayout->createLine();
        FLayout->endLayout();
    }
    return *FLayout;
}

QRect TQORLineEditBackend::TextRect() const
{
    // The clip of the widget's own text painting, built as the widget builds it.
    const QLineEdit* edit = Widget();
    QStyleOptionFrame panel;
    panel.initFrom(edit);
    panel.rect = edit->contentsRect();
    // The frame width is counted only for a framed widget, as the style sees it.
    panel.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, edit) : 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    if (edit->isReadOnly())
        panel.state |= QStyle::State_ReadOnly;
    panel.features = QStyleOptionFrame::None;
    // The widget's own text margins come off the style's contents rectangle last.
    return edit->style()->subElementRect(QStyle::SE_LineEditContents, &panel, edit).marginsRemoved(edit->textMargins());
}

void TQORLineEditBackend::ForEachRow(const QRect& ARect, const TRowProc& AProc)
{
    const QLineEdit* edit = Widget();
    const QTextLine line = Layout().lineAt(0);
    // The widget scrolls its text only while it paints, so its caret tells where the text is now.
    const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // The caret's x in the widget minus its x in the layout gives the x of the layout's origin.
    // Example: caret rectangle at left 45 puts the caret at 50; a layout x of 80 gives -30, the
    // text scrolled 30 pixels left.
    const int x = caret.left() + KCaretRectOffset - qRound(line.cursorToX(edit->cursorPosition()));
    // The row's bottom is the caret's top plus the line height; the underline is placed inside its
    // last KUnderlineHeight pixel rows.
    const int bottom = caret.top() + qRound(line.height());
    const QRect clip = ARect & TextRect();
    // The row is reported only when the clip is not empty and the row meets it vertically.
    if (!clip.isEmpty() && bottom > clip.top() && caret.top() <= clip.bottom())
        AProc(0, 0, x, bottom - KUnderlineHeight, clip);
}

void TQORLineEditBackend::RowAreas(int AFragmentId, int ARow, TQORAreaAdder& AErrors)
{
    // Any other paragraph or row holds no text of this widget.
    if (AFragmentId != 0 || ARow != 0)
        return;
    const QTextLayout& layout = Layout();
    const QTextLine line = layout.lineAt(0);
    const int length = int(layout.text().size());
    int start = 0;
    int count = 0;
    while (AErrors.NextError(start, count)) {
        // Errors are clamped to the layout's text; an error left empty by clamping is skipped.
        const int from = qBound(0, start, length);
        const int to = qBound(0, start + count, length);
        if (from >= to)
            continue;
        // Origin and base are 0 because areas are measured from the x that ForEachRow gave.
        AddTextAreas(line, from, to - from, 0, 0, AErrors);
    }
}

void TQORLineEditBackend::UpdateRange(int, int)
{
    // The whole widget is repainted, whatever the range.
    Widget()->update();
}
