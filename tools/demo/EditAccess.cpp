/*
 * Reads the selection and its surroundings out of QLineEdit, QPlainTextEdit and QTextEdit through
 * one interface, and treats any other widget as empty text. Paragraph reduces each widget to the
 * paragraph holding the selection start, plus an offset and a length, so SelectedWord and
 * ErrorContext work on a plain string with no widget code. WatchSelection and Select dispatch on
 * the same three types. Positions are counted in QString's UTF-16 units throughout.
 */
#include "EditAccess.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextEdit>

namespace {

// Enough context to recognise the place, short enough for a small window.
constexpr qsizetype KMaxContext = 80;

// The paragraph of the selection (a line edit's whole text), the selection's start in it and its
// length; a collapsed selection has length 0.
struct TParagraph
{
    QString Text;
    qsizetype Start = 0;
    qsizetype Length = 0;
};

// The block is found from the selection start, so a selection dragged backwards reads the same as
// one dragged forwards.
TParagraph FromCursor(const QTextCursor& ACursor)
{
    const QTextBlock block = ACursor.document()->findBlock(ACursor.selectionStart());
    const qsizetype start = ACursor.selectionStart() - block.position();
    // A selection across paragraphs is cut at the paragraph's end.
    const qsizetype length = qMin<qsizetype>(ACursor.selectionEnd() - ACursor.selectionStart(),
                                             block.length() - 1 - start);
    // Example: block "abc def" at position 0, selection 4..12: start 4, length min(8, 8 - 1 - 4) =
    // 3, giving "def"; block.length() counts the paragraph separator, hence the 1.
    return {block.text(), start, length};
}

TParagraph Paragraph(const QWidget* AEdit)
{
    // A line edit has one paragraph, its whole text; selectionStart is the left end whatever the
    // drag direction.
    if (const auto* line = qobject_cast<const QLineEdit*>(AEdit)) {
        if (line->hasSelectedText())
            return {line->text(), line->selectionStart(), line->selectedText().size()};
        return {line->text(), line->cursorPosition(), 0};
    }
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(AEdit))
        return FromCursor(plain->textCursor());
    if (const auto* rich = qobject_cast<const QTextEdit*>(AEdit))
        return FromCursor(rich->textCursor());
    // Any other widget gives empty text with start and length 0, which SelectedWord and
    // ErrorContext both read as nothing.
    return {};
}

// Where the sentence that holds APos starts and ends in AText.
std::pair<qsizetype, qsizetype> SentenceAround(const QString& AText, qsizetype APos)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, AText);
    finder.setPosition(APos);
    // When APos is already a boundary it is the sentence start itself; otherwise the previous
    // boundary is.
    qsizetype start = finder.isAtBoundary() ? APos : finder.toPreviousBoundary();
    finder.setPosition(APos);
    qsizetype end = finder.toNextBoundary();
    // The finder returns -1 when there is no boundary in that direction; the ends of the text are
    // used then.
    if (start < 0)
        start = 0;
    if (end < 0)
        end = AText.size();
    return {start, end};
}

}

namespace EditAccess {

QString SelectedWord(const QWidget* AEdit)
{
    const TParagraph p = Paragraph(AEdit);
    // A selection is taken as it is, less its outer spaces, even across several words; the
    // hyphenation bar rejects those.
    if (p.Length > 0)
        return p.Text.mid(p.Start, p.Length).trimmed();
    // The word around the caret: letters, digits and apostrophes inside the word.
    static const QRegularExpression word(QStringLiteral("[\\w'’]+"), QRegularExpression::UseUnicodePropertiesOption);
    // The first match that touches the caret wins, a caret right after the last letter included:
    // in "one two" with the caret at 3, "one" (0..3) is returned; at 4, "two" is.
    for (auto it = word.globalMatch(p.Text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart() <= p.Start && p.Start <= m.capturedEnd())
            return m.captured();
    }
    return QString();
}

void WatchSelection(QWidget* AEdit, QObject* AContext, const std::function<void()>& AHandler)
{
    if (auto* line = qobject_cast<QLineEdit*>(AEdit)) {
        // Moving the caret without a selection leaves the selection unchanged, so the caret signal
        // is watched too; a change that moves both may call the handler twice.
        QObject::connect(line, &QLineEdit::selectionChanged, AContext, AHandler);
        QObject::connect(line, &QLineEdit::cursorPositionChanged, AContext, AHandler);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(AEdit)) {
        QObject::connect(plain, &QPlainTextEdit::selectionChanged, AContext, AHandler);
        QObject::connect(plain, &QPlainTextEdit::cursorPositionChanged, AContext, AHandler);
    } else if (auto* rich = qobject_cast<QTextEdit*>(AEdit)) {
        QObject::connect(rich, &QTextEdit::selectionChanged, AContext, AHandler);
        QObject::connect(rich, &QTextEdit::cursorPositionChanged, AContext, AHandler);
    }
}

bool Select(QWidget* AEdit, const QString& AText)
{
    if (auto* line = qobject_cast<QLineEdit*>(AEdit)) {
        // The search is case-sensitive over the whole text; an empty AText is found at 0 and
        // selects nothing.
        const qsizetype at = line->text().indexOf(AText);
        if (at >= 0)
            line->setSelection(int(at), int(AText.size()));
        return at >= 0;
    }
    // The document search starts at position 0 and, without FindCaseSensitively, ignores case; the
    // cursor it returns carries the found range as its selection.
    auto select = [&AText](auto* AEditor) {
        const QTextCursor found = AEditor->document()->find(AText);
        if (!found.isNull())
            AEditor->setTextCursor(found);
        return !found.isNull();
    };
    if (auto* plain = qobject_cast<QPlainTextEdit*>(AEdit))
        return select(plain);
    if (auto* rich = qobject_cast<QTextEdit*>(AEdit))
        return select(rich);
    return false;
}

TErrorContext ErrorContext(const QWidget* AEdit)
{
    const TParagraph p = Paragraph(AEdit);
    // Only a real selection, such as the scan makes, has a context; a bare caret gives three empty
    // strings.
    if (p.Length == 0)
        return {};
    auto [start, end] = SentenceAround(p.Text, p.Start);
    // The sentence end is pushed to the selection's end, so a selection that crosses a sentence
    // boundary is never cut.
    end = qMax(end, p.Start + p.Length);
    // Only the outer ends are trimmed: the spaces next to the word stay.
    QString before = p.Text.mid(start, p.Start - start);
    QString after = p.Text.mid(p.Start + p.Length, end - p.Start - p.Length);
    while (!before.isEmpty() && before.front().isSpace())
        before.remove(0, 1);
    while (!after.isEmpty() && after.back().isSpace())
        after.chop(1);
    // Long context is cut between words.
    if (before.size() > KMaxContext) {
        before = before.right(KMaxContext);
        // Example: a 100-character Before keeps its last 80, drops everything up to and including
        // the first space so no word is cut, and gains a leading ellipsis; with no space, indexOf
        // gives -1 and mid(0) keeps all 80.
        before = QStringLiteral("…") + before.mid(before.indexOf(QLatin1Char(' ')) + 1);
    }
    if (after.size() > KMaxContext) {
        after = after.left(KMaxContext);
        const qsizetype space = after.lastIndexOf(QLatin1Char(' '));
        // When no space follows position 0 the 80 characters stay whole; the ellipsis is added
        // either way.
        after = (space > 0 ? after.left(space) : after) + QStringLiteral("…");
    }
    TErrorContext context{before, p.Text.mid(p.Start, p.Length), after};
    return context;
}

}
