#include "EditUnderTest.h"

#include <QFontMetricsF>
#include <QScreen>
#include <QTextCursor>

EditUnderTest::EditUnderTest(const QString& AKind, const QString& AText, QSize ASize)
{
    if (AKind == u"line") {
        line = new QLineEdit;
        FWidget.reset(line);
    } else if (AKind == u"plain") {
        plain = new QPlainTextEdit;
        FWidget.reset(plain);
    } else {
        rich = new QTextEdit;
        rich->setAcceptRichText(false);
        FWidget.reset(rich);
    }
    Setup(AText, ASize);
}

EditUnderTest::EditUnderTest(std::unique_ptr<QWidget> AWidget, const QString& AText, QSize ASize)
    : FWidget(std::move(AWidget))
{
    line = qobject_cast<QLineEdit*>(FWidget.get());
    plain = qobject_cast<QPlainTextEdit*>(FWidget.get());
    rich = qobject_cast<QTextEdit*>(FWidget.get());
    if (rich)
        rich->setAcceptRichText(false);
    Setup(AText, ASize);
}

void EditUnderTest::DestroyWidget()
{
    line = nullptr;
    plain = nullptr;
    rich = nullptr;
    FWidget.reset();
}

void EditUnderTest::Setup(const QString& AText, QSize ASize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    FWidget->setFont(font);
    if (line)
        ASize.setHeight(line->sizeHint().height());
    FWidget->resize(ASize);
    SetText(AText);
}

QWidget* EditUnderTest::Painted() const
{
    if (line)
        return line;
    return plain ? plain->viewport() : rich->viewport();
}

void EditUnderTest::SetText(const QString& AText)
{
    if (line)
        line->setText(AText);
    else if (plain)
        plain->setPlainText(AText);
    else
        rich->setPlainText(AText);
}

QString EditUnderTest::Text() const
{
    if (line)
        return line->text();
    return plain ? plain->toPlainText() : rich->toPlainText();
}

void EditUnderTest::SetCursor(int APos)
{
    if (line) {
        line->setCursorPosition(APos);
        return;
    }
    QTextCursor cursor(plain ? plain->document() : rich->document());
    cursor.setPosition(APos);
    if (plain)
        plain->setTextCursor(cursor);
    else
        rich->setTextCursor(cursor);
}

int EditUnderTest::Cursor() const
{
    if (line)
        return line->cursorPosition();
    return plain ? plain->textCursor().position() : rich->textCursor().position();
}

void EditUnderTest::Undo()
{
    if (line)
        line->undo();
    else if (plain)
        plain->undo();
    else
        rich->undo();
}

void EditUnderTest::SetReadOnly(bool AReadOnly)
{
    if (line)
        line->setReadOnly(AReadOnly);
    else if (plain)
        plain->setReadOnly(AReadOnly);
    else
        rich->setReadOnly(AReadOnly);
}

QImage EditUnderTest::Grab() const
{
    return Painted()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage EditUnderTest::OnScreen() const
{
    QWidget* window = Painted()->window();
    const QImage shot = window->screen()->grabWindow(window->winId()).toImage();
    return shot.copy(QRect(Painted()->mapTo(window, QPoint()), Painted()->size())).convertToFormat(QImage::Format_RGB32);
}

QRect EditUnderTest::CaretAt(int APos)
{
    if (!line) {
        QTextCursor cursor(plain ? plain->document() : rich->document());
        cursor.setPosition(APos);
        return plain ? plain->cursorRect(cursor) : rich->cursorRect(cursor);
    }
    // A line edit only tells where its caret is, and moving the caret could scroll the text: other
    // positions are measured from the caret with the font's advances. The widget scrolls while
    // it paints, so it paints first.
    Grab();
    const QRect caret = line->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QString text = line->displayText();
    const QFontMetricsF metrics(line->font());
    const int x = caret.left() + 5 + qRound(metrics.horizontalAdvance(text.left(APos)))
                  - qRound(metrics.horizontalAdvance(text.left(line->cursorPosition())));
    // The caret rectangle is a pixel taller than the row.
    return QRect(x, caret.top(), 1, caret.height() - 1);
}

EditUnderTest::Span EditUnderTest::SpanOf(int AStart, int AEnd)
{
    const QRect start = CaretAt(AStart);
    const QRect end = CaretAt(AEnd);
    return {start.left(), end.left(), start.top(), start.top() + start.height()};
}

bool EditUnderTest::Shows(int AStart, int AEnd)
{
    const QRect start = CaretAt(AStart);
    const QRect end = CaretAt(AEnd);
    // A line edit paints its text a few pixels inside its frame.
    const QRect area = line ? line->contentsRect().adjusted(4, 0, -4, 0) : Painted()->rect();
    return start.top() == end.top() && area.contains(start.topLeft()) && area.contains(end.bottomLeft());
}

namespace Pixels {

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
            if (qGray(pixel) < 128 && qRed(pixel) < 128) {
                columns.append(x);
                break;
            }
        }
    }
    return columns;
}

}
