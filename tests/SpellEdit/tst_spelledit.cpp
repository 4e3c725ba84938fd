/*
 * Tests the spell-checking adapter that TQORSpellEdit attaches to line, plain-text and rich-text
 * edits, running most cases over every kind through EditUnderTest. Each test gets a fresh fake
 * checker that marks "wrng" and "tpyo" as misspelled and offers two suggestions for "wrng"; Check
 * adds the adapter and links it to that checker. The tests drive the widgets with keys, clicks and
 * directly sent events, then judge the result from pixels: the wave colour in the bottom rows of a
 * word's span, on a freshly painted or an on-screen image. Covered are the held-back word being
 * typed, how far repaints reach, scans, replacement and undo, context menus, password fields and
 * cleanup when a widget dies.
 */
#include "EditUnderTest.h"
#include "FakeSpellChecker.h"

#include "SpellEdit/TQORSpellEdit.h"
#include "framework/TQORSpellBase.h"
#include "framework/TQORSpellLink.h"
#include "framework/TQORSpellMessages.h"
#include "framework/TQORSpellObject.h"

#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTextBlock>
#include <QtTest>

#include <limits>

namespace {

// Compared exactly against pixels of images converted to RGB32.
const QRgb KWave = qRgb(255, 0, 0);

// Separators become "--" so whole menus compare as string lists.
QStringList Texts(const QMenu& AMenu)
{
    QStringList texts;
    for (const QAction* action : AMenu.actions())
        texts.append(action->isSeparator() ? QStringLiteral("--") : action->text());
    return texts;
}

// Records the events that reach the widget's own handling.
template <class TEdit>
class Recording : public TEdit
{
public:
    QList<int> seen;

protected:
    bool event(QEvent* AEvent) override
    {
        // Every event that reaches the widget's own handler is recorded; events the adapter
        // consumes before that never show up here.
        seen.append(AEvent->type());
        return TEdit::event(AEvent);
    }
};

// Counts the events of some types that reach a widget, ahead of the adapter's filter.
class EventCounter : public QObject
{
public:
    EventCounter(QObject* ATarget, QList<QEvent::Type> ATypes) : FTypes(std::move(ATypes))
    {
        // Qt calls the most recently installed filter first, so a counter installed after Check
        // sees events before the adapter can consume them.
        ATarget->installEventFilter(this);
    }
    QList<QEvent::Type> seen;
    QList<QRect> painted;

protected:
    bool eventFilter(QObject*, QEvent* AEvent) override
    {
        if (FTypes.contains(AEvent->type()))
            seen.append(AEvent->type());
        // Paint regions are kept rectangle by rectangle so tests can bound how tall a repaint was.
        if (AEvent->type() == QEvent::Paint)
            for (const QRect& rect : static_cast<QPaintEvent*>(AEvent)->region())
                painted.append(rect);
        // Never consumes, so counting does not change what the widget receives.
        return false;
    }

private:
    QList<QEvent::Type> FTypes;
};

}

class tst_SpellEdit : public QObject
{
    Q_OBJECT

    FakeSpellChecker* checker = nullptr;

    TQORSpellLink* Check(QWidget* AEdit)
    {
        // Add may decline an unsupported widget, leaving no link; callers verify the result.
        TQORSpellEdit::Add(AEdit);
        TQORSpellLink* link = TQORSpellLink::GetFrom(AEdit);
        if (link)
            link->SetSpellChecker(checker);
        return link;
    }

    static void Show(EditUnderTest& AEdit)
    {
        AEdit.Widget()->show();
        // OnScreen needs a window the platform has really shown, not just one marked visible.
        QVERIFY(QTest::qWaitForWindowExposed(AEdit.Widget()));
    }

    // Lets the widget handle what is pending: posted caret checks, repaints.
    static void Settle()
    {
        // Posted events such as caret checks are delivered first; processEvents then handles the
        // repaints they cause.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

private slots:
    void init()
    {
        // A new checker for each test, deleted in cleanup, so the recorded words and verdicts
        // never carry over between tests.
        checker = new FakeSpellChecker;
        checker->misspelled = {QStringLiteral("wrng"), QStringLiteral("tpyo")};
        checker->suggestions.insert(QStringLiteral("wrng"), {QStringLiteral("wrong"), QStringLiteral("wring")});
    }

    void cleanup()
    {
        delete checker;
    }

    void supportsTheThreeEditWidgetsAndTheirSubclasses()
    {
        QLineEdit line;
        QPlainTextEdit plain;
        QTextEdit rich;
        Recording<QTextEdit> subclass;
        QPushButton button;
        QVERIFY(TQORSpellEdit::Supports(&line));
        QVERIFY(TQORSpellEdit::Supports(&plain));
        QVERIFY(TQORSpellEdit::Supports(&rich));
        QVERIFY(TQORSpellEdit::Supports(&subclass));
        QVERIFY(!TQORSpellEdit::Supports(&button));
        QVERIFY(!TQORSpellEdit::Supports(nullptr));
        // Adding to an unsupported widget must leave nothing attached.
        TQORSpellEdit::Add(&button);
        QCOMPARE(TQORSpellLink::GetFrom(&button), nullptr);
        TQORSpellEdit::Add(&subclass);
        QVERIFY(TQORSpellLink::GetFrom(&subclass));
    }

    void addingTwiceKeepsOneAdapter_data() { EditKinds::AddRows(); }
    void addingTwiceKeepsOneAdapter()
    {
        QFETCH(QString, kind);
        EditUnderTest edit(kind);
        TQORSpellLink* link = Check(edit.Widget());
        QVERIFY(link);
        TQORSpellObject* settings = link->Settings();
        TQORSpellEdit::Add(edit.Widget());
        QCOMPARE(TQORSpellLink::GetFrom(edit.Widget()), link);
        // The second Add reuses the existing link and its settings object instead of attaching
        // another adapter.
        QCOMPARE(TQORSpellLink::GetFrom(edit.Widget())->Settings(), settings);
        // One removal leaves no adapter behind that could still answer.
        TQORSpellEdit::Remove(edit.Widget());
        QCOMPARE(TQORSpellLink::GetFrom(edit.Widget()), nullptr);
        // A second removal must do nothing and must not fail.
        TQORSpellEdit::Remove(edit.Widget()); // nothing left to remove
    }

    void linkQueryIsAnsweredWithoutReachingTheWidget()
    {
        Recording<QLineEdit> line;
        Recording<QPlainTextEdit> plain;
        Recording<QTextEdit> rich;
        const QList<std::pair<QWidget*, QList<int>*>> edits{{&line, &line.seen}, {&plain, &plain.seen}, {&rich, &rich.seen}};
        for (const auto& [edit, seen] : edits) {
            TQORSpellLink* link = Check(edit);
            QVERIFY(link);
            TQORSpellGetLinkEvent query;
            QCoreApplication::sendEvent(edit, &query);
            // The query is answered by filling in Link with the widget's link.
            QCOMPARE(query.Link, link);
            // The adapter's own requests are its own too.
            checker->Changed();
            QCoreApplication::postEvent(edit, new QEvent(TQORSpellMessages::CM_SPELLCHECKCARET));
            // Event type 0 delivers every posted event for this widget, so the caret check is
            // handled before the assertions.
            QCoreApplication::sendPostedEvents(edit, 0);
            // None of the adapter's three messages may reach the widget's event(): the adapter
            // handles them all itself.
            for (const int type : {TQORSpellMessages::CM_SPELLGETLINK, TQORSpellMessages::CM_SPELLREDRAW,
                                   TQORSpellMessages::CM_SPELLCHECKCARET})
                QVERIFY2(!seen->contains(type), qPrintable(QString::number(type, 16)));
        }
    }

    void destroyingTheWidgetReleasesAdapterAndLink_data() { EditKinds::AddRows(); }
    void destroyingTheWidgetReleasesAdapterAndLink()
    {
        QFETCH(QString, kind);
        // Held by pointer so this widget can be destroyed mid-test while the other lives on.
        auto edit = std::make_unique<EditUnderTest>(kind, QStringLiteral("a wrng text"));
        EditUnderTest other(kind, QStringLiteral("tpyo"));
        const QPointer<TQORSpellLink> link = Check(edit->Widget());
        QVERIFY(link);
        const QPointer<TQORSpellObject> settings = link->Settings();
        Check(other.Widget());
        // Requests still on their way when the widget goes.
        QTest::keyClick(edit->Widget(), Qt::Key_End);
        checker->Changed();
        edit.reset();
        // Detached at once, freed by the event loop.
        QTRY_VERIFY(link.isNull());
        QVERIFY(settings.isNull());
        Settle();
        // The other widget is still checked.
        QVERIFY(TQORSpellLink::GetFrom(other.Widget()));
        // The surviving widget still paints the wave under its own "tpyo".
        QVERIFY(Pixels::Count(other.Grab(), KWave) > 0);
    }

    void holdsBackTheWordBeingTypedUntilTheCaretLeavesIt_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("leave");
        for (const char* kind : EditKinds::KAll) {
            QTest::addRow("%s, space typed", kind) << kind << "space";
            QTest::addRow("%s, click elsewhere", kind) << kind << "click";
        }
    }

    void holdsBackTheWordBeingTypedUntilTheCaretLeavesIt()
    {
        QFETCH(QString, kind);
        QFETCH(QString, leave);
        EditUnderTest edit(kind, QStringLiteral("abc "));
        QVERIFY(Check(edit.Widget()));
        Show(edit);
        // After "abc " the caret stands at 4; typing "wrng" leaves it at 8, right behind the new
        // word.
        edit.SetCursor(4);
        QTest::keyClicks(edit.Widget(), QStringLiteral("wrng"));
        Settle();
        // Neither what the screen shows nor a fresh paint may show the wave while the caret is
        // still in the word.
        QCOMPARE(Pixels::Count(edit.OnScreen(), KWave), 0);
        QCOMPARE(Pixels::Count(edit.Grab(), KWave), 0);

        const EditUnderTest::Span start = edit.SpanOf(0, 1);
        if (leave == u"space")
            QTest::keyClick(edit.Widget(), Qt::Key_Space);
        else
            QTest::mouseClick(edit.Painted(), Qt::LeftButton, {}, QPoint(start.Left, start.Middle().y()));
        // No further key: the word shows as soon as the caret has left it.
        const EditUnderTest::Span word = edit.SpanOf(4, 8);
        // The underline occupies the last KUnderline rows of the span and must cover exactly
        // columns Left to Right - 1; the repaint is asynchronous, hence QTRY.
        QTRY_COMPARE(Pixels::ColumnsOf(edit.OnScreen(), KWave, word.Bottom - Pixels::KUnderline, word.Bottom),
                     Pixels::Range(word.Left, word.Right));
    }

    // The last word of a field, typed and left by Tab, a click into another widget or another
    // window: the caret never leaves the word, and yet it shows.
    void leavingTheWidgetShowsTheWordBeingTyped_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("event");
        for (const char* kind : EditKinds::KAll) {
            QTest::addRow("%s, focus lost", kind) << kind << int(QEvent::FocusOut);
            QTest::addRow("%s, window deactivated", kind) << kind << int(QEvent::WindowDeactivate);
        }
    }

    void leavingTheWidgetShowsTheWordBeingTyped()
    {
        QFETCH(QString, kind);
        QFETCH(int, event);
        EditUnderTest edit(kind, QStringLiteral("a last "));
        QVERIFY(Check(edit.Widget()));
        Show(edit);
        // "a last " is 7 characters, so typing "wrng" at 7 ends with the caret at 11.
        edit.SetCursor(7);
        QTest::keyClicks(edit.Widget(), QStringLiteral("wrng"));
        Settle();
        QCOMPARE(Pixels::Count(edit.OnScreen(), KWave), 0);

        if (event == QEvent::FocusOut) {
            QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
            // Sent directly, so the caret stays where it is, which the check of 11 below confirms.
            QCoreApplication::sendEvent(edit.Widget(), &focusOut);
        } else {
            QEvent deactivate(QEvent::WindowDeactivate);
            QCoreApplication::sendEvent(edit.Widget(), &deactivate);
        }
        QCOMPARE(edit.Cursor(), 11);
        const EditUnderTest::Span word = edit.SpanOf(7, 11);
        QTRY_COMPARE(Pixels::ColumnsOf(edit.OnScreen(), KWave, word.Bottom - Pixels::KUnderline, word.Bottom),
                     Pixels::Range(word.Left, word.Right));
    }

    void typingRepaintsOnlyItsRows_data() { EditKinds::AddRows(EditKinds::KParagraphs); }

    void typingRepaintsOnlyItsRows()
    {
        QFETCH(QString, kind);
        QStringList paragraphs;
        for (int i = 0; i < 8; ++i)
            paragraphs.append(QStringLiteral("row %1 wrng").arg(i));
        EditUnderTest edit(kind, paragraphs.join(u'\n'), QSize(240, 160));
        QVERIFY(Check(edit.Widget()));
        Show(edit);
        // One row's height, taken from the caret rectangle of the first character.
        const int row = edit.SpanOf(0, 1).Bottom - edit.SpanOf(0, 1).Top;
        // Each paragraph "row i wrng" has 10 characters, so three joined are 32, plus one newline
        // gives 33, the start of the fourth paragraph; +6 puts the caret just before its "wrng".
        const int third = int(paragraphs.mid(0, 3).join(u'\n').size()) + 1;
        edit.SetCursor(third + 6);
        Settle();
        EventCounter paints(edit.Painted(), {QEvent::Paint});
        // Into a misspelled word, out of it again, and a click that releases it.
        QTest::keyClicks(edit.Widget(), QStringLiteral("x"));
        QTest::keyClick(edit.Widget(), Qt::Key_End);
        QTest::keyClicks(edit.Widget(), QStringLiteral(" tpyo"));
        const EditUnderTest::Span start = edit.SpanOf(0, 1);
        QTest::mouseClick(edit.Painted(), Qt::LeftButton, {}, QPoint(start.Left, start.Middle().y()));
        Settle();
        QVERIFY(!paints.painted.isEmpty());
        // Each repainted rectangle may be at most two rows tall, so typing never repaints the
        // whole viewport.
        for (const QRect& rect : std::as_const(paints.painted))
            QVERIFY2(rect.height() <= 2 * row, qPrintable(QStringLiteral("%1 px repainted").arg(rect.height())));
        // And yet the released word shows.
        const EditUnderTest::Span word = edit.SpanOf(third + 12, third + 16);
        QCOMPARE(Pixels::ColumnsOf(edit.OnScreen(), KWave, word.Bottom - Pixels::KUnderline, word.Bottom),
                 Pixels::Range(word.Left, word.Right));
    }

    // Painting borrows the glyphs of the row being typed in; the widget's layouts keep their
    // own caching policy, or every paragraph painted once would hold its glyphs for good.
    void paintingLeavesTheLayoutsCachingAsItWas_data() { EditKinds::AddRows(EditKinds::KParagraphs); }

    void paintingLeavesTheLayoutsCachingAsItWas()
    {
        QFETCH(QString, kind);
        EditUnderTest edit(kind, QStringLiteral("one wrng\ntwo tpyo\nthree"));
        QVERIFY(Check(edit.Widget()));
        Show(edit);
        edit.SetCursor(8);
        QTest::keyClicks(edit.Widget(), QStringLiteral(" more"));
        Settle();
        // Forces a paint, so the adapter's painting has run before the caching flags are read.
        edit.Grab();
        const QTextDocument* document = edit.plain ? edit.plain->document() : edit.rich->document();
        // After painting, caching must be off in every block layout of the document.
        for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next())
            QVERIFY2(!block.layout()->cacheEnabled(), qPrintable(block.text()));
    }

    void textSetByTheProgramIsNotHeldBack_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        for (const char* kind : EditKinds::KAll) {
            // The caret ends up at the end in a line edit, at the start in the others.
            QTest::addRow("%s, other words", kind) << kind << "wrng tpyo";
            // A line edit's caret then lies where the typed word was.
            QTest::addRow("%s, as long as the typed word", kind) << kind << "tpyo";
        }
    }

    void textSetByTheProgramIsNotHeldBack()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        EditUnderTest edit(kind);
        QVERIFY(Check(edit.Widget()));
        // The word typed into the empty widget is held back at first.
        QTest::keyClicks(edit.Widget(), QStringLiteral("wrng"));
        Settle();
        QCOMPARE(Pixels::Count(edit.Grab(), KWave), 0);
        edit.SetText(text);
        Settle();
        const QImage image = edit.Grab();
        // Words start every 5 characters: "wrng tpyo" gives spans at 0 and 5, "tpyo" one at 0.
        // Searching two columns beyond each side checks that the wave neither falls short nor
        // overruns.
        for (int start = 0; start < text.size(); start += 5) {
            const EditUnderTest::Span word = edit.SpanOf(start, start + 4);
            QCOMPARE(Pixels::ColumnsOf(image, KWave, word.Bottom - Pixels::KUnderline, word.Bottom, word.Left - 2, word.Right + 2),
                     Pixels::Range(word.Left, word.Right));
        }
    }

    // Only keys that type at the caret hold back the word behind it; text that arrives whole
    // (pasted, dropped, restored by undo or redo, inserted by the program) shows all its errors
    // at once, the caret standing right behind the misspelled "wrng" of "a wrng".
    void onlyTypingHoldsAWordBack_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("held");
        for (const char* kind : EditKinds::KAll) {
            QTest::addRow("%s, typed", kind) << kind << "typed" << true;
            QTest::addRow("%s, pasted by key", kind) << kind << "paste key" << false;
            QTest::addRow("%s, pasted from the menu", kind) << kind << "paste" << false;
            QTest::addRow("%s, dropped", kind) << kind << "drop" << false;
            QTest::addRow("%s, replacement undone", kind) << kind << "undo" << false;
            QTest::addRow("%s, typing undone and redone", kind) << kind << "redo" << false;
            QTest::addRow("%s, inserted by the program", kind) << kind << "insert" << false;
        }
    }

    void onlyTypingHoldsAWordBack()
    {
        QFETCH(QString, kind);
        QFETCH(QString, change);
        QFETCH(bool, held);
        const QString text = QStringLiteral("a wrng");
        EditUnderTest edit(kind);
        TQORSpellLink* link = Check(edit.Widget());
        QVERIFY(link);
        Show(edit);
        edit.Widget()->setFocus();
        QWidget* widget = edit.Widget();
        // Every branch ends with the text "a wrng" and the caret at 6, directly behind the
        // misspelled word.
        if (change == u"typed") {
            QTest::keyClicks(widget, text);
        } else if (change == u"paste key" || change == u"paste") {
            QGuiApplication::clipboard()->setText(text);
            if (change == u"paste key")
                QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
            else
                QMetaObject::invokeMethod(widget, "paste");
        } else if (change == u"drop") {
            QMimeData data;
            data.setText(text);
            // With the widget empty, the span from 0 to 0 is the caret itself, and the drop goes
            // to its middle.
            const QPoint at = edit.SpanOf(0, 0).Middle();
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(edit.Painted(), &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(edit.Painted(), &move);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(edit.Painted(), &drop);
        } else if (change == u"undo") {
            edit.SetText(text);
            // The scan selects "wrng"; replacing it with "wrong" and then undoing brings the word
            // back whole rather than typed.
            QVERIFY(link->MoveToNextError(true));
            link->SetCaretError(QStringLiteral("wrong"));
            Settle();
            QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
        } else if (change == u"redo") {
            edit.SetText(QStringLiteral("a "));
            edit.SetCursor(2);
            QTest::keyClicks(widget, QStringLiteral("wrng"));
            Settle();
            // The first undo removes the typed word, which the check of "a " confirms before redo
            // restores it.
            QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
            Settle();
            QCOMPARE(edit.Text(), QStringLiteral("a "));
            QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        } else {
            if (edit.line)
                edit.line->insert(text);
            else if (edit.plain)
                edit.plain->insertPlainText(text);
            else
                edit.rich->insertPlainText(text);
        }
        Settle();
        QCOMPARE(edit.Text(), text);
        QCOMPARE(edit.Cursor(), 6);
        const EditUnderTest::Span word = edit.SpanOf(2, 6);
        // Held means no wave column at all; otherwise the whole span is underlined.
        const QList<int> expected = held ? QList<int>{} : Pixels::Range(word.Left, word.Right);
        QTRY_COMPARE(Pixels::ColumnsOf(edit.OnScreen(), KWave, word.Bottom - Pixels::KUnderline, word.Bottom), expected);
    }

    void aScanShowsTheErrorItSelects_data() { EditKinds::AddRows(); }
    void aScanShowsTheErrorItSelects()
    {
        QFETCH(QString, kind);
        EditUnderTest edit(kind, QStringLiteral("abc "));
        TQORSpellLink* link = Check(edit.Widget());
        QVERIFY(link);
        edit.SetCursor(4);
        QTest::keyClicks(edit.Widget(), QStringLiteral("wrng"));
        Settle();
        // Painting shows nothing while the typed word is held back.
        QCOMPARE(Pixels::Count(edit.Grab(), KWave), 0);
        // The scan must find the held-back word, report it as the caret's error and make it paint
        // from then on.
        QVERIFY(link->MoveToNextError(true));
        QString word;
        QVERIFY(link->GetCaretError(word));
        QCOMPARE(word, QStringLiteral("wrng"));
        Settle();
        const EditUnderTest::Span span = edit.SpanOf(4, 8);
        QCOMPARE(Pixels::ColumnsOf(edit.Grab(), KWave, span.Bottom - Pixels::KUnderline, span.Bottom),
                 Pixels::Range(span.Left, span.Right));
    }

    void aScanScrollsTheErrorIntoView_data() { EditKinds::AddRows(); }
    void aScanScrollsTheErrorIntoView()
    {
        QFETCH(QString, kind);
        QStringList words;
        for (int i = 0; i < 200; ++i)
            words.append(QStringLiteral("fine"));
        // 200 "fine" words put "wrng" far beyond a 240 by 90 widget, horizontally for the line
        // edit and below the view for the text edits.
        const QString text = words.join(u' ') + QStringLiteral(" wrng");
        EditUnderTest edit(kind, text);
        TQORSpellLink* link = Check(edit.Widget());
        QVERIFY(link);
        edit.SetCursor(0);
        edit.Grab();
        const int start = int(text.size()) - 4;
        // Not visible before the scan, so only the scan itself can bring it into view.
        QVERIFY(!edit.Shows(start, start + 4));
        QVERIFY(link->MoveToNextError(true));
        // Shown and underlined whole.
        const EditUnderTest::Span span = edit.SpanOf(start, start + 4);
        QCOMPARE(Pixels::ColumnsOf(edit.Grab(), KWave, span.Bottom - Pixels::KUnderline, span.Bottom),
                 Pixels::Range(span.Left, span.Right));
    }

    void paragraphsThatDoNotExistHaveNoErrorsAndNoRows_data() { EditKinds::AddRows(); }
    void paragraphsThatDoNotExistHaveNoErrorsAndNoRows()
    {
        QFETCH(QString, kind);
        EditUnderTest edit(kind, QStringLiteral("a wrng"));
        TQORSpellLink* link = Check(edit.Widget());
        QVERIFY(link);
        edit.Grab();
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Paragraph indices that don't exist, below zero, just past the only paragraph, and far
        // beyond: each must report no errors and draw nothing.
        for (const int fragment : {-1, 1, 1000, std::numeric_limits<int>::max()}) {
            QCOMPARE(link->FragmentErrors(fragment), QList<TQORTextRange>{});
            link->DrawErrors(&painter, fragment, 0, 0, 10, nullptr);
        }
        // A row past the paragraph's last.
        link->DrawErrors(&painter, 0, 5, 0, 10, nullptr);
        link->DrawErrors(&painter, 0, -1, 0, 10, nullptr);
        painter.end();
        QCOMPARE(Pixels::Count(image, KWave), 0);
        // The only real range is the misspelled word, starting at 2 and four characters long.
        QCOMPARE(link->FragmentErrors(0), (QList<TQORTextRange>{{2, 4}}));
    }

    void replacingIsOneUndoStep_data() { EditKinds::AddRows(); }
    void replacingIsOneUndoStep()
    {
        QFETCH(QString, kind);
        EditUnderTest edit(kind, QStringLiteral("a wrng word"));
        TQORSpellLink* link = Check(edit.Widget());
        QVERIFY(link);
        QVERIFY(link->MoveToNextError(true));
        QStringList suggestions;
        link->Suggest(suggestions);
        // Suggestions arrive in the checker's order.
        QCOMPARE(suggestions, (QStringList{"wrong", "wring"}));
        link->SetCaretError(QStringLiteral("wrong"));
        QCOMPARE(edit.Text(), QStringLiteral("a wrong word"));
        // One undo reverses the whole replacement, not character by character.
        edit.Undo();
        QCOMPARE(edit.Text(), QStringLiteral("a wrng word"));
    }

    void contextMenuOffersSuggestionsAboveTheStandardMenu_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("keyboard");
        for (const char* kind : EditKinds::KAll) {
            QTest::addRow("%s, mouse", kind) << kind << false;
            QTest::addRow("%s, menu key", kind) << kind << true;
        }
    }

    void contextMenuOffersSuggestionsAboveTheStandardMenu()
    {
        QFETCH(QString, kind);
        QFETCH(bool, keyboard);
        EditUnderTest edit(kind, QStringLiteral("a wrng word"));
        QVERIFY(Check(edit.Widget()));
        Show(edit);
        const QPoint at = edit.SpanOf(2, 6).Middle();
        // The menu key's event goes to the widget with focus, not to a text edit's viewport.
        QWidget* receiver = keyboard ? edit.Widget() : edit.Painted();
        // The same point in the receiver's coordinates; for a line edit the two widgets are one,
        // so it is unchanged.
        const QPoint pos = edit.Painted()->mapTo(receiver, at);
        QContextMenuEvent event(keyboard ? QContextMenuEvent::Keyboard : QContextMenuEvent::Mouse, pos,
                                receiver->mapToGlobal(pos));
        QCoreApplication::sendEvent(receiver, &event);
        // QPointer because the popup may delete itself once closed.
        QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);

        QStringList standard;
        {
            // A fresh standard menu from the widget itself, built only to read its entries and
            // freed at the end of the block.
            std::unique_ptr<QMenu> own(edit.line ? edit.line->createStandardContextMenu()
                                       : edit.plain ? edit.plain->createStandardContextMenu()
                                                    : edit.rich->createStandardContextMenu());
            standard = Texts(*own);
        }
        // Suggestions first, then a separator, then exactly the widget's standard entries.
        QCOMPARE(Texts(*menu), QStringList({"wrong", "wring", "--"}) + standard);

        // The second action is "wring"; the first undo must restore the misspelled text.
        menu->actions().at(1)->trigger();
        menu->close();
        QCOMPARE(edit.Text(), QStringLiteral("a wring word"));
        edit.Undo();
        QCOMPARE(edit.Text(), QStringLiteral("a wrng word"));
    }

    void contextMenuElsewhereIsTheWidgetsOwn_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("readOnly");
        for (const char* kind : EditKinds::KAll) {
            QTest::addRow("%s, over a correct word", kind) << kind << false;
            QTest::addRow("%s, read-only", kind) << kind << true;
        }
    }

    void contextMenuElsewhereIsTheWidgetsOwn()
    {
        QFETCH(QString, kind);
        QFETCH(bool, readOnly);
        EditUnderTest edit(kind, QStringLiteral("fine wrng"));
        edit.SetReadOnly(readOnly);
        QVERIFY(Check(edit.Widget()));
        Show(edit);
        // Read-only widgets get the plain standard menu even over "wrng"; editable ones get it
        // over the correct "fine".
        const QPoint at = (readOnly ? edit.SpanOf(5, 9) : edit.SpanOf(0, 4)).Middle();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit.Painted()->mapToGlobal(at));
        QCoreApplication::sendEvent(edit.Painted(), &event);
        QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        std::unique_ptr<QMenu> own(edit.line ? edit.line->createStandardContextMenu()
                                   : edit.plain ? edit.plain->createStandardContextMenu()
                                                : edit.rich->createStandardContextMenu());
        QCOMPARE(Texts(*menu), Texts(*own));
        menu->close();
    }

    void suggestionsForAnApplicationsOwnMenu_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("at");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QStringList>("menu");
        const QStringList mine{"Mine"};
        for (const char* kind : EditKinds::KAll) {
            // Position 3 lies inside "wrng", position 0 on "a"; "tpyo" has no suggestions and gets
            // a disabled placeholder, and a read-only or correct word leaves the menu as it was.
            QTest::addRow("%s, suggestions", kind) << kind << "a wrng" << 3 << false << QStringList{"wrong", "wring", "--", "Mine"};
            QTest::addRow("%s, none", kind) << kind << "a tpyo" << 3 << false << QStringList{"No suggestions", "--", "Mine"};
            QTest::addRow("%s, correct word", kind) << kind << "a wrng" << 0 << false << mine;
            QTest::addRow("%s, read-only", kind) << kind << "a wrng" << 3 << true << mine;
        }
    }

    void suggestionsForAnApplicationsOwnMenu()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(int, at);
        QFETCH(bool, readOnly);
        QFETCH(QStringList, menu);
        checker->suggestions.insert(QStringLiteral("wrng"), {QStringLiteral("wrong"), QStringLiteral("wring")});
        EditUnderTest edit(kind, text);
        edit.SetReadOnly(readOnly);
        QVERIFY(Check(edit.Widget()));
        edit.Grab(); // laid out, as a widget whose menu is asked for is
        QMenu own;
        own.addAction(QStringLiteral("Mine"));
        // The spell entries go before the application's own; the call returns whether it added
        // any, which is the case when the menu ends up with more than "Mine".
        const bool added = TQORSpellEdit::AddSuggestions(&own, edit.Widget(), edit.SpanOf(at, at + 1).Middle());
        QCOMPARE(added, menu.size() > 1);
        QCOMPARE(Texts(own), menu);
        if (menu.first() == u"No suggestions")
            QVERIFY(!own.actions().first()->isEnabled());
    }

    void atMostEightSuggestionsAndAmpersandsShown()
    {
        QStringList many;
        // Twelve suggestions "w&0" to "w&11", each holding an ampersand.
        for (int i = 0; i < 12; ++i)
            many.append(QStringLiteral("w&%1").arg(i));
        checker->suggestions.insert(QStringLiteral("wrng"), many);
        EditUnderTest edit(QStringLiteral("plain"), QStringLiteral("wrng"));
        QVERIFY(Check(edit.Widget()));
        edit.Grab();
        QMenu own;
        QVERIFY(TQORSpellEdit::AddSuggestions(&own, edit.Widget(), edit.SpanOf(0, 4).Middle()));
        // Only eight suggestions plus one separator are added.
        QCOMPARE(own.actions().size(), 8 + 1);
        own.actions().at(7)->trigger();
        // The eighth suggestion replaces the word with its literal text, ampersand included.
        QCOMPARE(edit.Text(), QStringLiteral("w&7"));
    }

    // A word processor gives a replacement the format of the word's first character; the
    // characters around the word keep theirs.
    void aReplacementTakesTheFormatOfTheWordsFirstCharacter_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("bold");
        // The expected weight of the replacement is that of the word's first character, the "w" at
        // 2.
        QTest::newRow("last half bold") << "a wr<b>ng</b> word" << false;
        QTest::newRow("first half bold") << "a <b>wr</b>ng word" << true;
        QTest::newRow("only the last letter plain") << "a <b>wrn</b>g word" << true;
    }

    void aReplacementTakesTheFormatOfTheWordsFirstCharacter()
    {
        QFETCH(QString, html);
        QFETCH(bool, bold);
        EditUnderTest edit(QStringLiteral("rich"));
        edit.rich->setHtml(html);
        QVERIFY(Check(edit.Widget()));
        edit.Grab();
        QMenu own;
        QVERIFY(TQORSpellEdit::AddSuggestions(&own, edit.Widget(), edit.SpanOf(2, 6).Middle()));
        own.actions().first()->trigger();
        QCOMPARE(edit.Text(), QStringLiteral("a wrong word"));
        // A cursor reports the format of the character before it, hence APos + 1.
        const auto boldAt = [&](int APos) {
            QTextCursor cursor(edit.rich->document());
            cursor.setPosition(APos + 1); // the format of the character before the cursor
            return cursor.charFormat().fontWeight() >= QFont::Bold;
        };
        // Position 1 is the space before the word, 2 to 6 are "wrong", 7 the space after it and 8
        // the next word.
        QCOMPARE(boldAt(1), false);
        for (int pos = 2; pos < 7; ++pos)
            QVERIFY2(boldAt(pos) == bold, qPrintable(QString::number(pos)));
        QCOMPARE(boldAt(7), false);
        QCOMPARE(boldAt(8), false);
    }

    void aSuggestionChosenAfterTheTextChangedReplacesNothing()
    {
        EditUnderTest edit(QStringLiteral("rich"), QStringLiteral("a wrng word"));
        QVERIFY(Check(edit.Widget()));
        edit.Grab();
        QMenu own;
        QVERIFY(TQORSpellEdit::AddSuggestions(&own, edit.Widget(), edit.SpanOf(2, 6).Middle()));
        // The text changes after the menu was built, so the stale action must leave it untouched.
        edit.SetText(QStringLiteral("xx wrng word"));
        own.actions().first()->trigger();
        QCOMPARE(edit.Text(), QStringLiteral("xx wrng word"));
        // Nor after the adapter is gone.
        TQORSpellEdit::Remove(edit.Widget());
        edit.SetText(QStringLiteral("a wrng word"));
        // After Remove the menu still holds the action, but triggering it must change nothing.
        own.actions().first()->trigger();
        QCOMPARE(edit.Text(), QStringLiteral("a wrng word"));
    }

    void passwordFieldsAreNeverChecked_data()
    {
        QTest::addColumn<QLineEdit::EchoMode>("echo");
        QTest::newRow("password") << QLineEdit::Password;
        QTest::newRow("no echo") << QLineEdit::NoEcho;
        QTest::newRow("password echo on edit") << QLineEdit::PasswordEchoOnEdit;
    }

    void passwordFieldsAreNeverChecked()
    {
        QFETCH(QLineEdit::EchoMode, echo);
        EditUnderTest edit(QStringLiteral("line"));
        // The echo mode is set before the adapter is added.
        edit.line->setEchoMode(echo);
        TQORSpellLink* link = Check(edit.Widget());
        QVERIFY(link);
        edit.SetText(QStringLiteral("wrng"));
        QTest::keyClicks(edit.Widget(), QStringLiteral(" tpyo secret"));
        Settle();
        QCOMPARE(Pixels::Count(edit.Grab(), KWave), 0);
        QVERIFY(!link->MoveToNextError(true));
        QString word;
        QVERIFY(!link->GetCaretError(word));
        QMenu menu;
        QVERIFY(!TQORSpellEdit::AddSuggestions(&menu, edit.Widget(), QPoint(10, 10)));
        // Nothing was even asked of the checker: the field's text is never looked at while hidden.
        QCOMPARE(checker->asked, QStringList{});
        QCOMPARE(link->FragmentErrors(0), QList<TQORTextRange>{});

        // Shown text is checked again once the field shows it.
        edit.line->setEchoMode(QLineEdit::Normal);
        // Switching to normal echo checks the now visible text and paints its errors.
        QVERIFY(Pixels::Count(edit.Grab(), KWave) > 0);
        QVERIFY(checker->asked.contains(QStringLiteral("tpyo")));
    }

    void readOnlyWidgetsAreChecked_data() { EditKinds::AddRows(); }
    void readOnlyWidgetsAreChecked()
    {
        QFETCH(QString, kind);
        EditUnderTest edit(kind, QStringLiteral("a wrng word"));
        // Made read-only before the adapter is added; the error is still underlined.
        edit.SetReadOnly(true);
        QVERIFY(Check(edit.Widget()));
        const EditUnderTest::Span span = edit.SpanOf(2, 6);
        QCOMPARE(Pixels::ColumnsOf(edit.Grab(), KWave, span.Bottom - Pixels::KUnderline, span.Bottom),
                 Pixels::Range(span.Left, span.Right));
    }

    void redrawRequestsMerge_data() { EditKinds::AddRows(); }
    void redrawRequestsMerge()
    {
        QFETCH(QString, kind);
        EditUnderTest edit(kind, QStringLiteral("a wrng word"));
        EventCounter paints(edit.Painted(), {QEvent::Paint});
        QVERIFY(Check(edit.Widget()));
        Show(edit);
        Settle();
        // Paints from showing the widget are dropped, so only the ones caused by the changes are
        // counted.
        paints.seen.clear();
        EventCounter redraws(edit.Widget(), {TQORSpellMessages::CM_SPELLREDRAW});
        checker->Changed();
        checker->Changed();
        checker->Changed();
        Settle();
        // Three changes in a row merge into one redraw request and a single paint.
        QCOMPARE(redraws.seen.size(), 1);
        QCOMPARE(paints.seen.size(), 1);
    }

    void aNewDocumentIsFollowed_data() { EditKinds::AddRows(EditKinds::KParagraphs); }

    void aNewDocumentIsFollowed()
    {
        QFETCH(QString, kind);
        EditUnderTest edit(kind, QStringLiteral("fine"));
        QVERIFY(Check(edit.Widget()));
        // Kept through QPointer and deleted at the end, to check that the adapter copes with a
        // replaced document dying.
        QPointer<QTextDocument> old = edit.plain ? edit.plain->document() : edit.rich->document();
        auto* document = new QTextDocument(QStringLiteral("a wrng"), edit.Widget());
        if (edit.plain) {
            // A plain text edit accepts only a document that uses QPlainTextDocumentLayout.
            document->setDocumentLayout(new QPlainTextDocumentLayout(document));
            edit.plain->setDocument(document);
        } else {
            edit.rich->setDocument(document);
        }
        const EditUnderTest::Span span = edit.SpanOf(2, 6);
        QCOMPARE(Pixels::ColumnsOf(edit.Grab(), KWave, span.Bottom - Pixels::KUnderline, span.Bottom),
                 Pixels::Range(span.Left, span.Right));
        // Typing in the new document holds back the new word.
        edit.SetCursor(6);
        QTest::keyClicks(edit.Widget(), QStringLiteral(" tpyo"));
        Settle();
        // "tpyo", typed behind the caret, is held back, so the wave still covers exactly "wrng".
        QCOMPARE(Pixels::ColumnsOf(edit.Grab(), KWave, span.Bottom - Pixels::KUnderline, span.Bottom),
                 Pixels::Range(span.Left, span.Right));
        delete old;
        // Lets anything pending after the old document's deletion be delivered.
        Settle();
    }

    void paintingChecksOnlyVisibleParagraphsThatChanged_data() { EditKinds::AddRows(EditKinds::KParagraphs); }

    void paintingChecksOnlyVisibleParagraphsThatChanged()
    {
        QFETCH(QString, kind);
        QStringList paragraphs;
        for (int i = 0; i < 3000; ++i)
            paragraphs.append(QStringLiteral("p%1 wrng ok").arg(i, 4, 10, QChar(u'0')));
        EditUnderTest edit(kind, paragraphs.join(u'\n'), QSize(240, 120));
        QVERIFY(Check(edit.Widget()));
        edit.Grab();
        // Two checked words a paragraph ("p0000" holds a digit); a screen shows fewer than 20.
        QVERIFY(checker->asked.size() > 0);
        QVERIFY2(checker->asked.size() < 40, qPrintable(QString::number(checker->asked.size())));
        checker->asked.clear();
        edit.Grab();
        // Nothing changed, so painting again asks about no word at all.
        QCOMPARE(checker->asked, QStringList{});
        // The caret goes to the end of the first paragraph; typing " nw" creates the words "n" and
        // then "nw".
        edit.SetCursor(int(paragraphs.first().size()));
        QTest::keyClicks(edit.Widget(), QStringLiteral(" nw"));
        edit.Grab();
        // Only the new words of the paragraph typed in, as it grew.
        QVERIFY(checker->asked.contains(QStringLiteral("nw")));
        const QSet<QString> typed{QStringLiteral("n"), QStringLiteral("nw")};
        const QSet<QString> asked(checker->asked.cbegin(), checker->asked.cend());
        // Every word asked must be one of those two; no other paragraph is checked again.
        QVERIFY2(typed.contains(asked), qPrintable(checker->asked.join(u' ')));
    }
};

QTEST_MAIN(tst_SpellEdit)
#include "tst_spelledit.moc"
