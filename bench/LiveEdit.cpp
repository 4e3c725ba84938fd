/*
 * Wraps a QPlainTextEdit or QTextEdit chosen by kind, holds it through a QAbstractScrollArea
 * pointer, and casts it back by FKind wherever the two classes differ. The constructor sets the
 * font and size, puts its own paint counter on the viewport before any checker adapter, then shows
 * the window and waits for it to be exposed. FinishLayout and PlaceCaretMidDocument act on
 * whatever text SetText last loaded.
 */
#include "LiveEdit.h"

#include "EventPump.h"

#include "SpellChecker/TQORSpellChecker.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

namespace {

// Every later static_cast relies on FKind matching the class made here.
std::unique_ptr<QAbstractScrollArea> MakeWidget(LiveEdit::TKind AKind)
{
    if (AKind == LiveEdit::TKind::Plain)
        return std::make_unique<QPlainTextEdit>();
    return std::make_unique<QTextEdit>();
}

}

LiveEdit::LiveEdit(TKind AKind, TQORSpellChecker* AChecker)
    : FKind(AKind)
    , FWidget(MakeWidget(AKind))
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    FWidget->setFont(font);
    FWidget->resize(900, 700);
    // Installed before the adapter's filter, so that a paint that the adapter hands on to the
    // widget is counted once.
    Viewport()->installEventFilter(this);
    if (AChecker)
        TQORSpellChecker::EnableControl(FWidget.get(), AChecker);
    FWidget->show();
    FWidget->activateWindow();
    FWidget->setFocus();
    FExposed = QTest::qWaitForWindowExposed(FWidget.get());
}

LiveEdit::~LiveEdit() = default;

const char* LiveEdit::Name(TKind AKind)
{
    return AKind == TKind::Plain ? "QPlainTextEdit" : "QTextEdit";
}

QWidget* LiveEdit::Viewport() const
{
    return FWidget->viewport();
}

QTextDocument* LiveEdit::Document() const
{
    // The two widgets share no document accessor, so FKind picks the cast.
    if (FKind == TKind::Plain)
        return static_cast<QPlainTextEdit*>(FWidget.get())->document();
    return static_cast<QTextEdit*>(FWidget.get())->document();
}

void LiveEdit::SetText(const QString& AText)
{
    if (FKind == TKind::Plain)
        static_cast<QPlainTextEdit*>(FWidget.get())->setPlainText(AText);
    else
        static_cast<QTextEdit*>(FWidget.get())->setPlainText(AText);
}

void LiveEdit::FinishLayout()
{
    // The page count is known only once everything is laid out; the scroll bars learn the new
    // size from posted events.
    Document()->pageCount();
    ProcessUntilIdle();
}

bool LiveEdit::PlaceCaretMidDocument()
{
    QTextDocument* document = Document();
    // Starts at the block halfway by number (block 500 of 1000) and walks forward past blocks that
    // are blank or have no space after their leading whitespace.
    for (QTextBlock block = document->findBlockByNumber(document->blockCount() / 2); block.isValid(); block = block.next()) {
        const QString text = block.text();
        qsizetype first = 0;
        while (first < text.size() && text.at(first).isSpace())
            ++first;
        // A document of one paragraph is typed into at its middle.
        const qsizetype from = document->blockCount() == 1 ? qMax(first, text.size() / 2) : first;
        const qsizetype space = text.indexOf(u' ', from);
        if (first == text.size() || space < 0)
            continue;
        QTextCursor cursor(block);
        // Just after the space found, which is the start of the following word.
        cursor.setPosition(block.position() + int(space) + 1);
        if (FKind == TKind::Plain) {
            auto* edit = static_cast<QPlainTextEdit*>(FWidget.get());
            edit->setTextCursor(cursor);
            edit->centerCursor();
        } else {
            auto* edit = static_cast<QTextEdit*>(FWidget.get());
            edit->setTextCursor(cursor);
            edit->ensureCursorVisible();
            QScrollBar* bar = edit->verticalScrollBar();
            // QTextEdit has no centerCursor, so the bar moves by the caret's distance from
            // mid-viewport: caret centre at y 650 in a 700-high viewport scrolls by 300.
            bar->setValue(bar->value() + edit->cursorRect().center().y() - Viewport()->height() / 2);
        }
        return true;
    }
    return false;
}

bool LiveEdit::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == Viewport() && AEvent->type() == QEvent::Paint)
        ++FPaints;
    // Never consumes the event, so the adapter's filter and the viewport still see every paint.
    return false;
}
