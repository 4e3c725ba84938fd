#include "EditUnderTest.h"
#include "PackageFixture.h"

#include "SpellChecker/TQORSpellChecker.h"
#include "SpellEdit/TQORSpellEdit.h"
#include "framework/TQORSpellLink.h"

#include <QMenu>
#include <QtTest>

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
        QCOMPARE(link->FragmentErrors(0), (QList<TQORTextRange>{{10, 4}}));

        edit.Grab();
        QMenu menu;
        QVERIFY(TQORSpellEdit::AddSuggestions(&menu, edit.Widget(), edit.SpanOf(11, 12).Middle()));
        QCOMPARE(menu.actions().first()->text(), QStringLiteral("brown"));
        menu.actions().first()->trigger();
        QCOMPARE(edit.Text(), QStringLiteral("the quick brown fox"));
        QCOMPARE(link->FragmentErrors(0), QList<TQORTextRange>{});
    }

    void wavesTheWordInTheCheckersColour_data() { EditKinds::AddRows(); }

    // The real checker's drawing, in a colour of the application's own: the wave lies exactly
    // under the misspelled word, and nowhere else.
    void wavesTheWordInTheCheckersColour()
    {
        QFETCH(QString, kind);
        constexpr TColor KOrange = 0x0080FF; // blue, green, red: asymmetric, so a swap shows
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
        QCOMPARE(Pixels::ColumnsOf(image, wave, 0, image.height()), Pixels::Range(span.Left, span.Right));
    }
};

QTEST_MAIN(tst_SpellEditChecker)
#include "tst_spelleditchecker.moc"
