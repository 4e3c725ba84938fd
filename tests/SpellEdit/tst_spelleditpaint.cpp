/*
 * Attaches the spell adapter with a fake checker to each kind of edit, grabs the painted widget
 * and checks it pixel by pixel: the wave colour must cover exactly the columns of each misspelled
 * word, in the last Pixels::KUnderline pixel rows of its line, and appear nowhere else. Each slot
 * gets a new checker from init, whose misspelled set the cases replace or extend, and cleanup
 * deletes it. Check attaches the adapter and gives it the checker. EditUnderTest supplies the
 * text, spans, scrolling and grabs that the pixel counts are compared against. The cases cover
 * wrapping, scrolling, font changes, text direction, a device pixel ratio of 2, long documents and
 * removal.
 */
#include "EditUnderTest.h"
#include "FakeSpellChecker.h"

#include "SpellEdit/TQORSpellEdit.h"
#include "framework/TQORSpellBase.h"
#include "framework/TQORSpellLink.h"

#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QtTest>

namespace {

// The colour the tests expect the wave to be painted in; every count below assumes that nothing
// else in the widget is painted in exactly this colour.
const QRgb KWave = qRgb(255, 0, 0);

// Long enough to wrap in a 260-pixel-wide paragraph edit and to push its start out of a line
// edit's view, with misspelled words spread along the row; the wrapped case needs one of them to
// end a row.
const QString KRow = QStringLiteral("alpha wrng beta gamma tpyo wrng epsilon wrng zeta eta theta tpyo iota "
                                    "kappa wrng lambda mu nu tpyo xi omicron wrng pi rho sigma tpyo tau");

// The colour the tests give a selection, which the widget paints under exactly the selected letters.
const QRgb KSelection = qRgb(0, 0, 255);

// The runs of consecutive columns in AColumns, as their first and last column.
QList<std::pair<int, int>> Pieces(const QList<int>& AColumns)
{
    // Expects the columns in ascending order; for example {3, 4, 5, 9, 10} gives {3, 5} and {9,
    // 10}, a repeated column starts a new piece, and an empty list gives no pieces.
    QList<std::pair<int, int>> pieces;
    for (int x : AColumns) {
        if (!pieces.isEmpty() && pieces.last().second + 1 == x)
            pieces.last().second = x;
        else
            pieces.append({x, x});
    }
    return pieces;
}

QString Describe(const QList<std::pair<int, int>>& APieces)
{
    // Formats pieces for failure messages; for example {3, 5}, {9, 10} becomes "3..5, 9..10".
    QStringList parts;
    for (const auto& [first, last] : APieces)
        parts.append(QStringLiteral("%1..%2").arg(first).arg(last));
    return parts.join(QStringLiteral(", "));
}

TQORSpellLink* Check(EditUnderTest& AEdit, FakeSpellChecker& AChecker)
{
    // The adapter is added first and its link is then looked up on the widget; the checker is set
    // only when a link is found, and a null link is returned so that the caller's QVERIFY fails.
    TQORSpellEdit::Add(AEdit.Widget());
    TQORSpellLink* link = TQORSpellLink::GetFrom(AEdit.Widget());
    if (link)
        link->SetSpellChecker(&AChecker);
    return link;
}

}

class tst_SpellEditPaint : public QObject
{
    Q_OBJECT

    FakeSpellChecker* checker = nullptr;

private slots:
    // A new checker for every test row, so that no case sees another case's words or its record of
    // what was asked.
    void init()
    {
        checker = new FakeSpellChecker;
        checker->misspelled = {QStringLiteral("wrng"), QStringLiteral("tpyo")};
    }

    void cleanup()
    {
        // Runs after the slot has returned, when its local edits are already out of scope.
        delete checker;
    }

    // Every kind gets the one-row and font cases; the line edit and the paragraph kinds get a
    // scrolled case, and only the paragraph kinds get a wrapped case.
    void underlinesExactlyTheWord_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("layout");
        for (const char* kind : EditKinds::KAll) {
            QTest::addRow("%s, one row", kind) << kind << "one row";
            QTest::addRow("%s, font changed", kind) << kind << "font changed";
        }
        QTest::newRow("line, scrolled") << "line" << "scrolled";
        for (const char* kind : EditKinds::KParagraphs) {
            QTest::addRow("%s, wrapped", kind) << kind << "wrapped";
            QTest::addRow("%s, scrolled", kind) << kind << "scrolled";
        }
    }

    void underlinesExactlyTheWord()
    {
        QFETCH(QString, kind);
        QFETCH(QString, layout);
        // Starts empty at 260x120, the size that KRow is chosen to wrap in.
        EditUnderTest edit(kind, {}, QSize(260, 120));
        QVERIFY(Check(edit, *checker));
        if (layout == u"one row") {
            edit.SetText(QStringLiteral("a wrng word, tpyo"));
        } else if (layout == u"font changed") {
            edit.SetText(QStringLiteral("a wrng word, tpyo"));
            // This grab paints with the old font first; the final grab then shows whether the wave
            // follows the layout at 17 pixels.
            edit.Grab();
            QFont font = edit.Widget()->font();
            font.setPixelSize(17);
            edit.Widget()->setFont(font);
        } else if (layout == u"wrapped") {
            edit.SetText(KRow);
        } else if (kind == u"line") {
            edit.SetText(KRow); // the caret at the end scrolls the start out of view
        } else {
            // Sixty paragraphs are taller than the 120-pixel view, so scrolling to half the range
            // leaves the first words above the top.
            QStringList paragraphs;
            for (int i = 0; i < 60; ++i)
                paragraphs.append(QStringLiteral("row %1 wrng and tpyo").arg(i));
            edit.SetText(paragraphs.join(u'\n'));
            // The grab lays the text out before the scroll bar's maximum is read.
            edit.Grab();
            QScrollBar* bar = edit.plain ? edit.plain->verticalScrollBar() : edit.rich->verticalScrollBar();
            bar->setValue(bar->maximum() / 2);
        }
        // A scrolled case must really hide the first characters of the text, or it would test no
        // scrolling.
        if (layout == u"scrolled")
            QVERIFY(!edit.Shows(0, 3));
        const QImage image = edit.Grab();

        const QString text = edit.Text();
        // Counts the words that are fully in view, those among them followed by a character on
        // another row, and the wave pixels under every word, including words that are cut off.
        int shown = 0;
        int endingRow = 0;
        int waves = 0;
        // The word boundaries keep misspelled letters inside longer words from being matched.
        const QRegularExpression misspelled(QStringLiteral("\\b(wrng|tpyo)\\b"));
        for (const QRegularExpressionMatch& match : misspelled.globalMatch(text)) {
            const int start = int(match.capturedStart());
            const int end = int(match.capturedEnd());
            const EditUnderTest::Span span = edit.SpanOf(start, end);
            // Words cut by the edges are painted as far as they show.
            for (int x = span.Left; x < span.Right; ++x)
                for (int y = span.Bottom - Pixels::KUnderline; y < span.Bottom; ++y)
                    waves += x >= 0 && y >= 0 && x < image.width() && y < image.height() && image.pixel(x, y) == KWave;
            // Words that are only partly in view add to the wave count but skip the exact column
            // checks below.
            if (!edit.Shows(start, end))
                continue;
            ++shown;
            // If the position one past the word's end lies on a different row from the word, the
            // word closed its row.
            endingRow += end < text.size() && edit.SpanOf(end + 1, end + 1).Top != span.Top;
            // The wave fills the row's last three pixel rows, exactly under the word's columns.
            QCOMPARE(Pixels::ColumnsOf(image, KWave, span.Bottom - Pixels::KUnderline, span.Bottom, span.Left - 3,
                                       span.Right + 3),
                     Pixels::Range(span.Left, span.Right));
            // And the word's letters are where the wave is.
            const QList<int> ink = Pixels::InkColumns(image, span.Top, span.Bottom - Pixels::KUnderline, span.Left - 3,
                                                      span.Right + 3);
            // Ink is looked for between the word's top and the wave band, three columns to either
            // side, and may start one column left of the wave.
            QVERIFY(!ink.isEmpty());
            QVERIFY2(ink.first() >= span.Left - 1 && ink.last() <= span.Right,
                     qPrintable(QStringLiteral("ink %1..%2, wave %3..%4")
                                    .arg(ink.first()).arg(ink.last()).arg(span.Left).arg(span.Right - 1)));
        }
        // At least two words must have been checked in full, or the checks above prove little.
        QVERIFY(shown >= 2);
        if (layout == u"wrapped")
            QVERIFY2(endingRow > 0, "no misspelled word ends a row");
        // Nothing else is painted in the wave's colour.
        QCOMPARE(Pixels::Count(image, KWave), waves);
    }

    // Text of either direction in a widget of either layout direction, however aligned, and
    // lines that mix both: the wave lies where the widget paints the word's letters, which is
    // where it paints the word's selection, and under nothing else.
    void underlinesFollowTheTextsDirection_data()
    {
        // The selection drawn over the word is the reference for where its letters are painted;
        // the wave is then compared with it.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<Qt::Alignment>("alignment");
        const QString hebrew = QStringLiteral("שלום שגואה עולם!");
        const QString english = QStringLiteral("a mispeled word here!");
        const QString hebrewInEnglish = QStringLiteral("This sentense has שלום שגואה inside");
        const QString englishInHebrew = QStringLiteral("שלום teh word עולם");
        // The word's Hebrew letters end the run that its neighbour starts; its Latin ones follow
        // that run: the neighbour is painted between the word's two parts.
        const QString split = QStringLiteral("and שלום שגוte end");
        // An empty alignment keeps each widget's default alignment.
        const Qt::Alignment none;
        for (const char* kind : EditKinds::KAll) {
            QTest::addRow("%s, hebrew, ltr", kind) << kind << hebrew << "שגואה" << Qt::LeftToRight << none;
            QTest::addRow("%s, hebrew, ltr, centred", kind)
                << kind << hebrew << "שגואה" << Qt::LeftToRight << Qt::Alignment(Qt::AlignHCenter);
            QTest::addRow("%s, hebrew, rtl", kind) << kind << hebrew << "שגואה" << Qt::RightToLeft << none;
            QTest::addRow("%s, english, rtl", kind) << kind << english << "mispeled" << Qt::RightToLeft << none;
            QTest::addRow("%s, english, rtl, right", kind)
                << kind << english << "mispeled" << Qt::RightToLeft << Qt::Alignment(Qt::AlignRight);
            QTest::addRow("%s, hebrew in english, ltr", kind)
                << kind << hebrewInEnglish << "שגואה" << Qt::LeftToRight << none;
            QTest::addRow("%s, hebrew in english, its english word", kind)
                << kind << hebrewInEnglish << "sentense" << Qt::LeftToRight << none;
            QTest::addRow("%s, hebrew in english, rtl", kind)
                << kind << hebrewInEnglish << "שגואה" << Qt::RightToLeft << none;
            QTest::addRow("%s, english in hebrew, ltr", kind)
                << kind << englishInHebrew << "teh" << Qt::LeftToRight << none;
            QTest::addRow("%s, english in hebrew, rtl, centred", kind)
                << kind << englishInHebrew << "teh" << Qt::RightToLeft << Qt::Alignment(Qt::AlignHCenter);
            QTest::addRow("%s, a word in two pieces", kind) << kind << split << "שגוte" << Qt::LeftToRight << none;
        }
    }

    void underlinesFollowTheTextsDirection()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QString, word);
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(Qt::Alignment, alignment);
        // Only this word is misspelled, so any wave pixel belongs to it.
        checker->misspelled = {word};
        EditUnderTest edit(kind, {}, QSize(360, 60));
        QWidget* widget = edit.Widget();
        widget->setLayoutDirection(direction);
        QPalette palette = widget->palette();
        // Both the active and the inactive colour groups are set, so the selection is painted in
        // KSelection whether or not the grabbed widget is active.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::Highlight, KSelection);
            palette.setColor(group, QPalette::HighlightedText, Qt::white);
        }
        widget->setPalette(palette);
        // A line edit takes the alignment directly; the paragraph kinds take it from their
        // document's default text option.
        if (alignment && edit.line) {
            edit.line->setAlignment(alignment);
        } else if (alignment) {
            QTextDocument* document = edit.plain ? edit.plain->document() : edit.rich->document();
            QTextOption option = document->defaultTextOption();
            option.setAlignment(alignment);
            document->setDefaultTextOption(option);
        }
        edit.SetText(text);
        const int start = int(text.indexOf(word));
        QVERIFY(start >= 0);

        // Selected and grabbed before the adapter is attached, so this picture shows the letters
        // without any wave.
        edit.Select(start, int(word.size()));
        const QList<std::pair<int, int>> letters = Pieces(Pixels::ColumnsOf(edit.Grab(), KSelection, 0, INT_MAX));
        QVERIFY(!letters.isEmpty());
        // The split word must appear as two separate runs, one on each side of its neighbour.
        if (word == u"שגוte")
            QCOMPARE(letters.size(), 2);

        // Attached only after the reference picture has been taken.
        QVERIFY(Check(edit, *checker));
        // Where the caret stands decides nothing; a line edit places its text from the caret.
        for (const int caret : {0, int(text.size())}) {
            edit.SetCursor(caret);
            const QImage image = edit.Grab();
            // Moving the caret clears the selection, so no selection pixel may remain to be
            // confused with the letters.
            QCOMPARE(Pixels::Count(image, KSelection), 0);
            const QList<std::pair<int, int>> wave = Pieces(Pixels::ColumnsOf(image, KWave, 0, INT_MAX));
            // The selection's edges are fractional pixels, filled as their centres fall; the wave
            // rounds them: a pixel either way.
            bool same = wave.size() == letters.size();
            // The runs are compared in order, and each edge may differ by one pixel; a different
            // number of runs fails at once.
            for (qsizetype i = 0; same && i < wave.size(); ++i)
                same = qAbs(wave.at(i).first - letters.at(i).first) <= 1
                       && qAbs(wave.at(i).second - letters.at(i).second) <= 1;
            QVERIFY2(same, qPrintable(QStringLiteral("caret at %1: wave %2, letters %3")
                                          .arg(caret).arg(Describe(wave), Describe(letters))));
        }
    }

    // A widget painted at a device pixel ratio of 2 (a high-DPI screen) underlines the same
    // columns, twice as many device pixels, with a line one device pixel wide.
    void underlinesAtDevicePixelRatioTwo_data() { EditKinds::AddRows(); }

    void underlinesAtDevicePixelRatioTwo()
    {
        QFETCH(QString, kind);
        EditUnderTest edit(kind, QStringLiteral("a wrng word"));
        QVERIFY(Check(edit, *checker));
        edit.Grab();
        const EditUnderTest::Span span = edit.SpanOf(2, 6);
        QWidget* painted = edit.Painted();
        // A buffer twice the widget's size with a device pixel ratio of 2, so render paints
        // logical coordinates onto doubled device pixels.
        QImage image(painted->size() * 2, QImage::Format_RGB32);
        image.setDevicePixelRatio(2);
        painted->render(&image);
        const QList<int> columns = Pixels::ColumnsOf(image, KWave, 0, image.height());
        // For example, a word spanning logical columns 10 to 29 must be underlined in device
        // columns 20 to 59.
        QCOMPARE(columns, Pixels::Range(2 * span.Left, 2 * span.Right));
        // Exactly one lit pixel per column: the line is one device pixel thick.
        for (const int column : columns) {
            int lit = 0;
            for (int y = 0; y < image.height(); ++y)
                lit += image.pixel(column, y) == KWave;
            QVERIFY2(lit == 1, qPrintable(QStringLiteral("column %1: %2 pixels").arg(column).arg(lit)));
        }
        // Within the row's last three pixel rows.
        const QList<int> rows = [&] {
            QList<int> found;
            for (int y = 0; y < image.height(); ++y)
                if (Pixels::ColumnsOf(image, KWave, y, y + 1).size() > 0)
                    found.append(y);
            return found;
        }();
        QCOMPARE(rows, Pixels::Range(2 * (span.Bottom - Pixels::KUnderline), 2 * span.Bottom));
    }

    void aWordBrokenAcrossRowsIsUnderlinedOnEach_data() { EditKinds::AddRows(EditKinds::KParagraphs); }

    void aWordBrokenAcrossRowsIsUnderlinedOnEach()
    {
        QFETCH(QString, kind);
        // Forty letters with no break cannot fit in a 140-pixel row, so the word itself is split
        // across rows.
        const QString word = QStringLiteral("wrngwrngwrngwrngwrngwrngwrngwrngwrngwrng");
        checker->misspelled.insert(word);
        EditUnderTest edit(kind, QStringLiteral("ab ") + word + QStringLiteral(" cd"), QSize(140, 120));
        QVERIFY(Check(edit, *checker));
        const QImage image = edit.Grab();
        // The word starts after "ab ", at position 3.
        const int start = 3;
        const int end = start + int(word.size());
        // Walk the word's rows: each shows the wave from the part's first letter to its last.
        int rows = 0;
        for (int part = start; part < end;) {
            const EditUnderTest::Span first = edit.SpanOf(part, part);
            int next = part + 1;
            // Advances while the positions share the row's top; next ends as the first position of
            // the following row, or as the word's end.
            while (next < end && edit.SpanOf(next, next).Top == first.Top)
                ++next;
            ++rows;
            // The wave band of this row is searched across the whole width.
            const QList<int> wave = Pixels::ColumnsOf(image, KWave, first.Bottom - Pixels::KUnderline, first.Bottom);
            const QList<int> ink = Pixels::InkColumns(image, first.Top, first.Bottom - Pixels::KUnderline, first.Left - 1,
                                                      image.width());
            QVERIFY(!wave.isEmpty() && !ink.isEmpty());
            // The wave must be one unbroken run starting at the part's first letter.
            QCOMPARE(wave, Pixels::Range(first.Left, wave.last() + 1));
            // A row that ends inside the word is underlined up to its last letter, with up to two
            // pixels of tolerance; the last row ends exactly where the position after the word
            // begins.
            if (next < end) // the row ends inside the word: underlined to the last letter's end
                QVERIFY2(wave.last() >= ink.last() && wave.last() <= ink.last() + 2,
                         qPrintable(QStringLiteral("wave ends at %1, letters at %2").arg(wave.last()).arg(ink.last())));
            else
                QCOMPARE(wave.last() + 1, edit.SpanOf(end, end).Left);
            part = next;
        }
        // At least two rows, or the word was never broken.
        QVERIFY(rows >= 2);
    }

    // QTextEdit lays out a long document in steps after it is set; its first frames come while
    // most paragraphs have no layout yet.
    void firstFramesOfALongDocument_data() { EditKinds::AddRows(EditKinds::KParagraphs); }

    void firstFramesOfALongDocument()
    {
        QFETCH(QString, kind);
        QString text;
        // A hundred thousand paragraphs, each with "wrng" at positions 5 to 8 of its text.
        for (int i = 0; i < 100000; ++i)
            text += QStringLiteral("para wrng %1\n").arg(i);
        EditUnderTest edit(kind);
        QVERIFY(Check(edit, *checker));
        // Shown and exposed before the text is set, so that the layout proceeds in steps through
        // the event loop between frames.
        edit.Widget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(edit.Widget()));
        edit.SetText(text);
        for (int frame = 0; frame < 3; ++frame) {
            // Cleared on each frame, so the limit below applies to a single paint.
            checker->asked.clear();
            const QImage image = edit.Grab();
            const EditUnderTest::Span span = edit.SpanOf(5, 9);
            QCOMPARE(Pixels::ColumnsOf(image, KWave, span.Bottom - Pixels::KUnderline, span.Bottom),
                     Pixels::Range(span.Left, span.Right));
            // The paragraphs on screen, not the document.
            QVERIFY2(checker->asked.size() < 40, qPrintable(QString::number(checker->asked.size())));
            // Lets the layout take its next step before the following frame.
            QCoreApplication::processEvents();
        }
    }

    void removingRestoresPlainPainting_data() { EditKinds::AddRows(); }

    void removingRestoresPlainPainting()
    {
        QFETCH(QString, kind);
        const QString text = QStringLiteral("a wrng word, tpyo");
        // The same text in a widget that never had the adapter, as the reference picture.
        EditUnderTest never(kind, text);
        EditUnderTest edit(kind, text);
        QVERIFY(Check(edit, *checker));
        QVERIFY(edit.Grab() != never.Grab());
        TQORSpellEdit::Remove(edit.Widget());
        QCOMPARE(TQORSpellLink::GetFrom(edit.Widget()), nullptr);
        // After removal the picture must match the reference exactly, and typing must no longer
        // reach the checker.
        QCOMPARE(edit.Grab(), never.Grab());
        checker->asked.clear();
        QTest::keyClicks(edit.Widget(), QStringLiteral(" more"));
        edit.Grab();
        QCOMPARE(checker->asked, QStringList{});

        // A shown widget is repainted at once.
        QVERIFY(Check(edit, *checker));
        // This time the widget is on screen, so repainting is asynchronous and is polled with
        // QTRY.
        edit.Widget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(edit.Widget()));
        QTRY_VERIFY(Pixels::Count(edit.OnScreen(), KWave) > 0);
        TQORSpellEdit::Remove(edit.Widget());
        QTRY_COMPARE(Pixels::Count(edit.OnScreen(), KWave), 0);
    }

    // The picture of the three widgets in the README.
    void rendersTheThreeWidgetsForTheReadme()
    {
        checker->misspelled = {QStringLiteral("teh"), QStringLiteral("brwn"), QStringLiteral("jumpd"),
                               QStringLiteral("lazzy"), QStringLiteral("recieve"), QStringLiteral("seperate")};
        EditUnderTest line(QStringLiteral("line"), QStringLiteral("Line edit: teh quick brwn fox"), QSize(320, 30));
        EditUnderTest plain(QStringLiteral("plain"),
                            QStringLiteral("Plain text edit: the quick brown fox jumpd over the lazzy dog, "
                                           "and wrapped rows are underlined row by row.\nA second paragraph."),
                            QSize(320, 80));
        EditUnderTest rich(QStringLiteral("rich"), {}, QSize(320, 80));
        rich.rich->setHtml(QStringLiteral("<p>Rich text edit: we <b>recieve</b> and <i>seperate</i> formatted "
                                          "text too.</p>"));
        QList<QImage> parts;
        for (EditUnderTest* edit : {&line, &plain, &rich}) {
            QVERIFY(Check(*edit, *checker));
            QVERIFY(Pixels::Count(edit->Grab(), KWave) > 0);
            parts.append(edit->Widget()->grab().toImage());
        }
        const int gap = 8;
        // The picture starts one gap high and grows by each part plus a gap; copying beyond the
        // bounds enlarges it, and the white fill then covers all of it.
        QImage picture(320 + 2 * gap, gap, QImage::Format_RGB32);
        for (const QImage& part : parts)
            picture = picture.copy(0, 0, picture.width(), picture.height() + part.height() + gap);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        int y = gap;
        for (const QImage& part : parts) {
            painter.drawImage(gap, y, part);
            y += part.height() + gap;
        }
        painter.end();
        // Saved into the folder named by QOR_BUILD_DIR, or into the temporary folder when that
        // variable is not set.
        const QString path = qEnvironmentVariable("QOR_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/spelledit.png");
        QVERIFY2(picture.save(path), qPrintable(path));
    }
};

QTEST_MAIN(tst_SpellEditPaint)
#include "tst_spelleditpaint.moc"
