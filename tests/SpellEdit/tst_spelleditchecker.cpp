/*
 * Exercises live spell checking of the edit widgets against a real checker that opens a
 * one-dictionary package built by the fixture. Each test opens the package in a fresh checker and
 * attaches that checker to one or two widgets through their spell links. It grabs the widget image
 * so that painting has happened, then reads the links' error ranges, the context menu built by
 * AddSuggestions and the pixels of the wavy underline. The counting checker lets one test show
 * that menu actions reuse cached verdicts instead of asking the engine again.
 */
#include "EditUnderTest.h"
#include "PackageFixture.h"

#include "SpellChecker/TQORPersonalWords.h"
#include "SpellChecker/TQORSpellChecker.h"
#include "SpellEdit/TQORSpellEdit.h"
#include "framework/TQORSpellLink.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Counts the verdicts the links ask for.
class CountingChecker : public TQORSpellChecker
{
public:
    // Counts each verdict, then defers to the real checker, so the results are unchanged.
    bool DoSpell(const char16_t* AWord) override
    {
        ++Calls;
        return TQORSpellChecker::DoSpell(AWord);
    }
    int Calls = 0;
};

// Lists the menu's entries in order, writing each separator as "--" so the layout can be compared
// as plain strings.
QStringList Texts(const QMenu& AMenu)
{
    QStringList texts;
    for (const QAction* action : AMenu.actions())
        texts.append(action->isSeparator() ? QStringLiteral("--") : action->text());
    return texts;
}

// Returns the first action whose text matches, or nullptr when none does.
QAction* ActionOf(const QMenu& AMenu, const QString& AText)
{
    for (QAction* action : AMenu.actions())
        if (action->text() == AText)
            return action;
    return nullptr;
}

}

// Live checking over a real package and the engine: the words the dictionary lacks are the
// errors, and the engine's suggestions fill the context menu.
class tst_SpellEditChecker : public QObject
{
    Q_OBJECT

    PackageFixture fixture;

    // Opens a package whose dictionary knows four words in AChecker.
    bool Open(TQORSpellChecker& AChecker)
    {
        const QString package = fixture.Pack(
            QStringLiteral("en.oxt"), QStringLiteral("org.test.en"),
            {{TQORDictKind::dkSpell, QStringLiteral("en_US"),
              {QStringLiteral("the"), QStringLiteral("quick"), QStringLiteral("brown"), QStringLiteral("fox")}}});
        CheckerState::AddFile(AChecker, package, true);
        AChecker.OpenAll(false, TQORDictKinds{TQORDictKind::dkSpell});
        // Every test verifies this before going on, so a package that fails to open stops the test
        // here.
        return AChecker.LinksActive();
    }

private slots:
    void checksAndSuggestsWithTheEngine_data() { EditKinds::AddRows(); }

    void checksAndSuggestsWithTheEngine()
    {
        QFETCH(QString, kind);
        TQORSpellChecker checker;
        QVERIFY(Open(checker));

        EditUnderTest edit(kind, QStringLiteral("the quick brwn fox"));
        TQORSpellEdit::Add(edit.Widget());
        TQORSpellLink* link = TQORSpellLink::GetFrom(edit.Widget());
        QVERIFY(link);
        link->SetSpellChecker(&checker);
        // "brwn" is the only word outside the four-word dictionary; it starts at offset 10 and
        // runs 4 characters.
        QCOMPARE(link->FragmentErrors(0), (QList<TQORTextRange>{{10, 4}}));

        edit.Grab();
        QMenu menu;
        // Characters 11 to 12 lie inside "brwn", so the menu is built for that word;
        // AddSuggestions reports whether it added anything.
        QVERIFY(TQORSpellEdit::AddSuggestions(&menu, edit.Widget(), edit.SpanOf(11, 12).Middle()));
        QCOMPARE(menu.actions().first()->text(), QStringLiteral("brown"));
        // Triggering the suggestion replaces the word in place, after which the link finds no
        // errors.
        menu.actions().first()->trigger();
        QCOMPARE(edit.Text(), QStringLiteral("the quick brown fox"));
        QCOMPARE(link->FragmentErrors(0), QList<TQORTextRange>{});
    }

    void addOrIgnoreInTwoWidgets_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("entry");
        for (const char* kind : {"QPlainTextEdit", "QTextEdit", "QLineEdit"}) {
            QTest::addRow("%s, add", kind) << kind << "Add to dictionary";
            QTest::addRow("%s, ignore", kind) << kind << "Ignore all";
        }
    }

    // The menu's "Add to dictionary" and "Ignore all" take the word's underline away in both
    // widgets of the checker at once, and check no other word again.
    void addOrIgnoreInTwoWidgets()
    {
        QFETCH(QString, kind);
        QFETCH(QString, entry);
        QTemporaryDir config;
        // The variable points at a temporary directory before the checker exists, so the personal
        // words file checked at the end is written there and removed with it.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        CountingChecker checker;
        QVERIFY(Open(checker));
        // The multi-line text puts a second "brwn" on another line, so the word must vanish from a
        // fragment other than the clicked one. In the line edit, "brwn" is at 4 and "qux" at 9.
        const QString text = kind == u"QLineEdit" ? QStringLiteral("the brwn qux fox") : QStringLiteral("the brwn fox\nqux brwn");
        EditUnderTest first(kind, text);
        EditUnderTest second(kind, QStringLiteral("brwn qux"));
        for (EditUnderTest* edit : {&first, &second})
            TQORSpellChecker::EnableControl(edit->Widget(), &checker);
        TQORSpellLink* firstLink = TQORSpellLink::GetFrom(first.Widget());
        TQORSpellLink* secondLink = TQORSpellLink::GetFrom(second.Widget());
        // Line edits have a single fragment; the other kinds put "qux brwn" in fragment 1.
        const int lastFragment = kind == u"QLineEdit" ? 0 : 1;
        QCOMPARE(secondLink->FragmentErrors(0), (QList<TQORTextRange>{{0, 4}, {5, 3}}));
        first.Grab();
        second.Grab();
        // This is taken before the action; in the line-edit case it must hold both "brwn" {4,4}
        // and "qux" {9,3}.
        const QList<TQORTextRange> lastErrors = firstLink->FragmentErrors(lastFragment);

        QMenu menu;
        // Offsets 5 to 6 fall inside the first widget's "brwn".
        QVERIFY(TQORSpellEdit::AddSuggestions(&menu, first.Widget(), first.SpanOf(5, 6).Middle()));
        QCOMPARE(Texts(menu).mid(0, 4), (QStringList{"brown", "--", "Add to dictionary", "Ignore all"}));
        QCOMPARE(Texts(menu).value(4), QStringLiteral("--"));
        QSignalSpy changed(&checker, &TQORSpellBase::SpellChanged);
        // The calls made so far, including those made while the grabs painted, are the baseline.
        const int calls = checker.Calls;
        ActionOf(menu, entry)->trigger();

        // Adding or ignoring a word must update the widgets without the checker's SpellChanged
        // signal.
        QCOMPARE(changed.size(), 0);
        QCOMPARE(secondLink->FragmentErrors(0), (QList<TQORTextRange>{{5, 3}}));
        QVERIFY(!firstLink->FragmentErrors(0).contains(TQORTextRange{4, 4}));
        if (lastFragment == 1)
            QCOMPARE(firstLink->FragmentErrors(1), (QList<TQORTextRange>{{13, 3}}));
        else
            QCOMPARE(lastErrors.size(), 2);
        // Repainted without a keystroke: the wave under "brwn" has gone, the one under "qux" stays.
        const QRgb red = qRgb(0xFF, 0, 0);
        const EditUnderTest::Span word = second.SpanOf(0, 4);
        const EditUnderTest::Span other = second.SpanOf(5, 8);
        // QTRY_COMPARE retries until the repaint lands; the red columns along the underline band
        // must cover only "qux".
        QTRY_COMPARE(Pixels::ColumnsOf(second.Grab(), red, word.Bottom - Pixels::KUnderline, word.Bottom),
                     Pixels::Range(other.Left, other.Right));
        // Nothing was checked again: every verdict came from the links' caches.
        QCOMPARE(checker.Calls, calls);

        const bool added = entry == u"Add to dictionary";
        if (added)
            checker.PersonalWords()->WaitForWrites();
        QCOMPARE(QFile::exists(config.filePath(QStringLiteral("qorspell/words.txt"))), added);
        // Ignoring keeps the word in the checker's ignore list instead of the file; adding leaves
        // that list empty.
        QCOMPARE(checker.IgnoredWords(), added ? QStringList() : QStringList{QStringLiteral("brwn")});
    }

    void wavesTheWordInTheCheckersColour_data() { EditKinds::AddRows(); }

    // The real checker's drawing, in a colour of the application's own: the wave lies exactly
    // under the misspelled word, and nowhere else.
    void wavesTheWordInTheCheckersColour()
    {
        QFETCH(QString, kind);
        constexpr TColor KOrange = 0x0080FF; // blue, green, red: asymmetric, so a swap shows
        // The expected pixel reads KOrange's bytes in reverse order.
        const QRgb wave = qRgb(0xFF, 0x80, 0x00);
        TQORSpellChecker checker;
        QVERIFY(Open(checker));
        checker.SetLiveSpellColor(KOrange);

        EditUnderTest edit(kind, QStringLiteral("the quick brwn fox"));
        TQORSpellEdit::Add(edit.Widget());
        TQORSpellLink* link = TQORSpellLink::GetFrom(edit.Widget());
        QVERIFY(link);
        link->SetSpellChecker(&checker);
        const QImage image = edit.Grab();
        const EditUnderTest::Span span = edit.SpanOf(10, 14);
        QCOMPARE(Pixels::ColumnsOf(image, wave, span.Bottom - Pixels::KUnderline, span.Bottom),
                 Pixels::Range(span.Left, span.Right));
        // Scanning the whole image height shows that the wave appears nowhere but under "brwn".
        QCOMPARE(Pixels::ColumnsOf(image, wave, 0, image.height()), Pixels::Range(span.Left, span.Right));
    }
};

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this source file.
QTEST_MAIN(tst_SpellEditChecker)
#include "tst_spelleditchecker.moc"
