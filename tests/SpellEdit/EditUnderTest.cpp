/*
 * Wraps one QLineEdit, QPlainTextEdit or QTextEdit behind a single interface so each spell-edit
 * test can run over all three kinds. The constructor picks a Kind from the widget's actual class,
 * LineKind for line edits and TextKind for the two text edits, and every public call forwards to
 * it. Caret rectangles from the Kind give text spans in the painting widget's coordinates. The
 * Pixels helpers then scan grabbed images inside those spans for an exact colour or for dark ink.
 * Setup fixes font and size before the text is set, so measured positions repeat from run to run.
 */
#include "EditUnderTest.h"

#include <QFontMetricsF>
#include <QScreen>
#include <QTextCursor>
#include <QTest>

namespace EditKinds {

// Each kind becomes a data row named after itself, so a failure report names the widget kind it
// ran on.
void AddRows(std::span<const char* const> AKinds)
{
    QTest::addColumn<QString>("kind");
    for (const char* kind : AKinds)
        QTest::newRow(kind) << kind;
}

}

// The per-kind calls; a line edit has neither a viewport nor a document, so it is measured and
// driven differently from the text edits.
class EditUnderTest::Kind
{
public:
    virtual ~Kind() = default;

    // The widget that paints the text.
    virtual QWidget* Painted() const = 0;
    // The size the widget takes when asked for ASize.
    virtual QSize Fit(QSize ASize) const = 0;
    virtual void SetText(const QString& AText) = 0;
    virtual QString Text() const = 0;
    virtual void SetCursor(int APos) = 0;
    virtual int Cursor() const = 0;
    virtual void Select(int AStart, int ACount) = 0;
    virtual void Undo() = 0;
    virtual void SetReadOnly(bool AReadOnly) = 0;
    // The caret's rectangle at APos, in the painting widget.
    virtual QRect CaretAt(int APos) = 0;
    // The area in which the text shows.
    virtual QRect TextArea() const = 0;
};

namespace {

class LineKind final : public EditUnderTest::Kind
{
public:
    explicit LineKind(QLineEdit* AEdit) : FEdit(AEdit) {}

    QWidget* Painted() const override { return FEdit; }
    // Keeps the asked width but takes the height from sizeHint, so the line edit is not stretched
    // to the 90 pixels a text edit gets.
    QSize Fit(QSize ASize) const override { return {ASize.width(), FEdit->sizeHint().height()}; }
    void SetText(const QString& AText) override { FEdit->setText(AText); }
    QString Text() const override { return FEdit->text(); }
    void SetCursor(int APos) override { FEdit->setCursorPosition(APos); }
    int Cursor() const override { return FEdit->cursorPosition(); }
    void Select(int AStart, int ACount) override { FEdit->setSelection(AStart, ACount); }
    void Undo() override { FEdit->undo(); }
    void SetReadOnly(bool AReadOnly) override { FEdit->setReadOnly(AReadOnly); }
    QRect CaretAt(int APos) override
    {
        // A line edit only tells where its caret is, and moving the caret could scroll the text:
        // other positions are measured from the caret with the font's advances. The widget
        // scrolls while it paints, so it paints first.
        FEdit->grab();
        // The rectangle of the caret at the current cursor position; every other position is
        // measured relative to it.
        const QRect caret = FEdit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QString text = FEdit->displayText();
        const QFontMetricsF metrics(FEdit->font());
        // Example: caret left 20, advance of the first APos characters 30, advance up to the
        // cursor 50, giving x = 20 + 5 + 30 - 50 = 5.
        const int x = caret.left() + 5 + qRound(metrics.horizontalAdvance(text.left(APos)))
                      - qRound(metrics.horizontalAdvance(text.left(FEdit->cursorPosition())));
        // The caret rectangle is a pixel taller than the row.
        return QRect(x, caret.top(), 1, caret.height() - 1);
    }
    // A line edit paints its text a few pixels inside its frame.
    QRect TextArea() const override { return FEdit->contentsRect().adjusted(4, 0, -4, 0); }

private:
    QLineEdit* FEdit;
};

// QPlainTextEdit and QTextEdit share these calls without sharing a base class that has them.
template <typename TEdit>
class TextKind final : public EditUnderTest::Kind
{
public:
    explicit TextKind(TEdit* AEdit) : FEdit(AEdit) {}

    // Text edits paint into their viewport, and cursorRect reports in viewport coordinates, so
    // both measures share one coordinate system.
    QWidget* Painted() const override { return FEdit->viewport(); }
    QSize Fit(QSize ASize) const override { return ASize; }
    void SetText(const QString& AText) override { FEdit->setPlainText(AText); }
    QString Text() const override { return FEdit->toPlainText(); }
    void SetCursor(int APos) override { FEdit->setTextCursor(CursorAt(APos)); }
    int Cursor() const override { return FEdit->textCursor().position(); }
    // The anchor stays at AStart and the position moves to AStart + ACount, so the selection
    // covers that range, as a drag would.
    void Select(int AStart, int ACount) override
    {
        QTextCursor cursor = CursorAt(AStart);
        cursor.setPosition(AStart + ACount, QTextCursor::KeepAnchor);
        FEdit->setTextCursor(cursor);
    }
    void Undo() override { FEdit->undo(); }
    void SetReadOnly(bool AReadOnly) override { FEdit->setReadOnly(AReadOnly); }
    QRect CaretAt(int APos) override { return FEdit->cursorRect(CursorAt(APos)); }
    QRect TextArea() const override { return Painted()->rect(); }

private:
    // Measures on a separate cursor over the document, so asking where a position lies never moves
    // the widget's own caret.
    QTextCursor CursorAt(int APos) const
    {
        QTextCursor cursor(FEdit->document());
        cursor.setPosition(APos);
        return cursor;
    }

    TEdit* FEdit;
};

// Any kind other than "line" or "plain", including "rich", gives a QTextEdit.
std::unique_ptr<QWidget> Create(const QString& AKind)
{
    if (AKind == u"line")
        return std::make_unique<QLineEdit>();
    if (AKind == u"plain")
        return std::make_unique<QPlainTextEdit>();
    return std::make_unique<QTextEdit>();
}

}

EditUnderTest::EditUnderTest(const QString& AKind, const QString& AText, QSize ASize)
    : EditUnderTest(Create(AKind), AText, ASize)
{
}

EditUnderTest::EditUnderTest(std::unique_ptr<QWidget> AWidget, const QString& AText, QSize ASize)
    : FWidget(std::move(AWidget))
{
    // None of the three classes derives from another, so at most one cast succeeds; tests tell the
    // kind by which pointer is set.
    line = qobject_cast<QLineEdit*>(FWidget.get());
    plain = qobject_cast<QPlainTextEdit*>(FWidget.get());
    rich = qobject_cast<QTextEdit*>(FWidget.get());
    if (line)
        FKind = std::make_unique<LineKind>(line);
    else if (plain)
        FKind = std::make_unique<TextKind<QPlainTextEdit>>(plain);
    else
        FKind = std::make_unique<TextKind<QTextEdit>>(rich);
    // Keeps pasted or dropped text plain, so a rich edit receives the same characters as the other
    // kinds.
    if (rich)
        rich->setAcceptRichText(false);
    Setup(AText, ASize);
}

EditUnderTest::~EditUnderTest() = default;

// The public pointers are cleared and the Kind freed before the widget, since each holds a raw
// pointer to it.
void EditUnderTest::DestroyWidget()
{
    line = nullptr;
    plain = nullptr;
    rich = nullptr;
    FKind.reset();
    FWidget.reset();
}

void EditUnderTest::Setup(const QString& AText, QSize ASize)
{
    // The font is set before resizing because Fit of a line edit reads sizeHint, which depends on
    // the font.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    FWidget->setFont(font);
    FWidget->resize(FKind->Fit(ASize));
    SetText(AText);
}

QWidget* EditUnderTest::Painted() const
{
    return FKind->Painted();
}

void EditUnderTest::SetText(const QString& AText)
{
    FKind->SetText(AText);
}

QString EditUnderTest::Text() const
{
    return FKind->Text();
}

void EditUnderTest::SetCursor(int APos)
{
    FKind->SetCursor(APos);
}

int EditUnderTest::Cursor() const
{
    return FKind->Cursor();
}

void EditUnderTest::Select(int AStart, int ACount)
{
    FKind->Select(AStart, ACount);
}

void EditUnderTest::Undo()
{
    FKind->Undo();
}

void EditUnderTest::SetReadOnly(bool AReadOnly)
{
    FKind->SetReadOnly(AReadOnly);
}

QImage EditUnderTest::Grab() const
{
    // Converting to RGB32 lets pixels be compared exactly against opaque qRgb values.
    return Painted()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Unlike Grab, which makes the widget paint anew, this crops the window's screen image, so only
// regions that were truly repainted look current.
QImage EditUnderTest::OnScreen() const
{
    QWidget* window = Painted()->window();
    const QImage shot = window->screen()->grabWindow(window->winId()).toImage();
    return shot.copy(QRect(Painted()->mapTo(window, QPoint()), Painted()->size())).convertToFormat(QImage::Format_RGB32);
}

EditUnderTest::Span EditUnderTest::SpanOf(int AStart, int AEnd)
{
    // Left comes from the caret at AStart and Right from the caret at AEnd; the rows come from the
    // first caret alone, so both ends must lie on one row.
    const QRect start = FKind->CaretAt(AStart);
    const QRect end = FKind->CaretAt(AEnd);
    return {start.left(), end.left(), start.top(), start.top() + start.height()};
}

bool EditUnderTest::Shows(int AStart, int AEnd)
{
    const QRect start = FKind->CaretAt(AStart);
    const QRect end = FKind->CaretAt(AEnd);
    const QRect area = FKind->TextArea();
    // Equal tops mean the range lies on one row; the start's top-left and the end's bottom-left
    // must both fall inside the visible text area.
    return start.top() == end.top() && area.contains(start.topLeft()) && area.contains(end.bottomLeft());
}

namespace Pixels {

// Columns are scanned within the image bounds, so ARight = INT_MAX means up to the last column;
// each column is listed once, in ascending order, at its first matching pixel.
QList<int> ColumnsOf(const QImage& AImage, QRgb AColor, int ATop, int ABottom, int ALeft, int ARight)
{
    QList<int> columns;
    for (int x = qMax(0, ALeft); x < qMin(AImage.width(), ARight); ++x) {
        for (int y = qMax(0, ATop); y < qMin(AImage.height(), ABottom); ++y) {
            if (AImage.pixel(x, y) == AColor) {
                columns.append(x);
                break;
            }
        }
    }
    return columns;
}

int Count(const QImage& AImage, QRgb AColor)
{
    int count = 0;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            count += AImage.pixel(x, y) == AColor;
    return count;
}

// Half-open, for example Range(3, 6) gives {3, 4, 5}, the columns a fully underlined span [3, 6)
// should show.
QList<int> Range(int AFrom, int ATo)
{
    QList<int> range;
    for (int x = AFrom; x < ATo; ++x)
        range.append(x);
    return range;
}

QList<int> InkColumns(const QImage& AImage, int ATop, int ABottom, int ALeft, int ARight)
{
    QList<int> columns;
    for (int x = qMax(0, ALeft); x < qMin(AImage.width(), ARight); ++x) {
        for (int y = qMax(0, ATop); y < qMin(AImage.height(), ABottom); ++y) {
            const QRgb pixel = AImage.pixel(x, y);
            // Pure red has qGray 87 but qRed 255, so the wave is never taken for ink; black text
            // passes both tests.
            if (qGray(pixel) < 128 && qRed(pixel) < 128) {
                columns.append(x);
                break;
            }
        }
    }
    return columns;
}

}
