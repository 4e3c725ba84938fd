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

private slots:
    void checksAndSuggestsWithTheEngine_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"line", "plain", "rich"})
            QTest::newRow(kind) << kind;
    }

    void checksAndSuggestsWithTheEngine()
    {
        QFETCH(QString, kind);
        TQORSpellChecker checker;
        const QString package = fixture.Pack(
            QStringLiteral("en.oxt"), QStringLiteral("org.test.en"),
            {{TQORDictKind::dkSpell, QStringLiteral("en_US"),
              {QStringLiteral("the"), QStringLiteral("quick"), QStringLiteral("brown"), QStringLiteral("fox")}}});
        CheckerState::AddFile(checker, package, true);
        checker.OpenAll(false, TQORDictKinds{TQORDictKind::dkSpell});
        QVERIFY(checker.LinksActive());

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
};

QTEST_MAIN(tst_SpellEditChecker)
#include "tst_spelleditchecker.moc"
