/*
 * Exercises the spell checker through real dictionary packages: each slot builds a checker, fills
 * its file collection from packages made by the fixture, opens or activates dictionaries, and then
 * inspects the set, the per-service arrays, the SpellChanged count or the raised exception. Most
 * slots use AddPackages, which gives every dictionary a package of its own, so a full id reads as
 * "org.test.<name>::<name>". The set keeps its dictionaries sorted, while the Spell, Suggest and
 * Hyph arrays hold only active dictionaries that have an engine handle. QtTest runs the slots in
 * declaration order, so the slot that unloads the engine is placed at the end and loads it again
 * before it returns.
 */
#include "PackageFixture.h"

#include "Hunspell/EQORNHunspell.h"
#include "Hunspell/TQORNHunspell.h"
#include "SpellChecker/EQORSpellChecker.h"
#include "SpellChecker/TQORDictionary.h"
#include "SpellChecker/TQORSpellChecker.h"
#include "SpellUtils/TQORWaveHighlight.h"
#include "framework/TQORSpellAreas.h"
#include "platform/Exception.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <atomic>
#include <thread>

using Dict = PackageFixture::Dict;

namespace {
// Kind sets with a single member, used to limit OpenAll, CloseAll and HasActiveDicts to one kind
// of dictionary.
const TQORDictKinds KSpell{TQORDictKind::dkSpell};
const TQORDictKinds KHyph{TQORDictKind::dkHyph};

// Turns a dictionary list into its names in the same order, so a QCOMPARE against a QStringList
// checks both membership and order; an empty list gives an empty result.
QStringList Names(const QList<TQORDictionary*>& ADicts)
{
    QStringList names;
    for (const TQORDictionary* d : ADicts)
        names.append(d->Name());
    return names;
}
}

// Each slot owns its checkers and destroys them before it returns, so the global-checker checks in
// a slot see only that slot's checkers.
class tst_SpellChecker : public QObject
{
    Q_OBJECT

    PackageFixture fixture;

    // One package per dictionary, so files can be opened and closed one by one.
    void AddPackages(TQORSpellChecker& AChecker, const QList<Dict>& ADicts, bool AOpen = true)
    {
        // Each package is written under the dictionary's name and gets the identity "org.test."
        // plus that name; the packages' dictionaries show up in the set but are left inactive, as
        // closingOneFileKeepsTheOthers relies on.
        for (const Dict& dict : ADicts) {
            TQORDictFile* file = AChecker.Files()->Add();
            file->SetFileName(fixture.Pack(dict.name + QStringLiteral(".oxt"), QStringLiteral("org.test.") + dict.name, {dict}));
            // With AOpen false the file stays closed, so its dictionaries only appear once
            // something opens the file, for example OpenAll(true, ...).
            file->SetActive(AOpen);
        }
    }

private slots:
    void globalCheckerExistsOnlyAlone()
    {
        // No checker exists yet, so Global has nothing to return and raises.
        QVERIFY_THROWS_EXCEPTION(EQORSpellChecker, TQORSpellChecker::Global());
        auto first = std::make_unique<TQORSpellChecker>();
        QCOMPARE(TQORSpellChecker::Global(), first.get());
        auto second = std::make_unique<TQORSpellChecker>();
        try {
            // With two live checkers there is no single one to return, so Global raises the same
            // error as when there are none.
            TQORSpellChecker::Global();
            QFAIL("two checkers have no global one");
        } catch (const EQORSpellChecker& e) {
            QCOMPARE(e.Message(), QStringLiteral("No global spell checker available"));
        }
        second.reset();
        // Destroying the second checker makes the first one the only one again.
        QCOMPARE(TQORSpellChecker::Global(), first.get());
    }

    void spellLearnsWhichDictionaryAnswers()
    {
        TQORSpellChecker checker;
        AddPackages(checker, {{TQORDictKind::dkSpell, QStringLiteral("a"), {QStringLiteral("apple")}},
                              {TQORDictKind::dkSpell, QStringLiteral("b"), {QStringLiteral("banana")}},
                              {TQORDictKind::dkSpell, QStringLiteral("c"), {QStringLiteral("cherry"), QStringLiteral("zebra")}}});
        // The false argument keeps the files as they are (AddPackages already opened them) and
        // activates the spelling dictionaries only.
        checker.OpenAll(false, KSpell);
        const QStringList setOrder{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        QCOMPARE(Names(checker.DictSet().Spell()), setOrder);

        QVERIFY(checker.Spell(QStringLiteral("zebra")));
        // "zebra" is found only in c, so c moves to the front and a and b keep their order behind
        // it; the Suggest array is left in set order.
        QCOMPARE(Names(checker.DictSet().Spell()), (QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(Names(checker.DictSet().Suggest()), setOrder);
        QVERIFY(checker.Spell(u"banana"));
        // "banana" is answered by b, which moves from the back to the front: c a b becomes b c a.
        QCOMPARE(Names(checker.DictSet().Spell()), (QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")}));
        QVERIFY(!checker.Spell(QStringLiteral("zebraa")));
        // A null word is the empty word.
        QCOMPARE(checker.Spell(static_cast<const char16_t*>(nullptr)), checker.Spell(u""));

        // Any change of the set forgets the learned order.
        checker.DictSet().All().at(0)->Close();
        QCOMPARE(Names(checker.DictSet().Spell()), (QStringList{QStringLiteral("b"), QStringLiteral("c")}));
    }

    void prioritizeSpellMovesOneEntryToTheFront()
    {
        TQORSpellChecker checker;
        // Design mode is turned off so that activation creates engine handles; without handles the
        // Spell array stays empty, as designModeActivatesWithoutEngine shows.
        checker.SetDesigning(false);
        AddPackages(checker, {{TQORDictKind::dkSpell, QStringLiteral("a"), {QStringLiteral("x")}},
                              {TQORDictKind::dkSpell, QStringLiteral("b"), {QStringLiteral("x")}},
                              {TQORDictKind::dkSpell, QStringLiteral("c"), {QStringLiteral("x")}},
                              {TQORDictKind::dkSpell, QStringLiteral("d"), {QStringLiteral("x")}}});
        checker.OpenAll(false, KSpell);
        // Index 2 refers to the current Spell array, so a b c d becomes c a b d; Suggest is not
        // reordered.
        checker.DictSet().PrioritizeSpell(2);
        QCOMPARE(Names(checker.DictSet().Spell()), QString("c a b d").split(' '));
        QCOMPARE(Names(checker.DictSet().Suggest()), QString("a b c d").split(' '));
        checker.DictSet().PrioritizeSpell(0);
        // Index 0 is already at the front, so nothing moves, and index 9 is past the end of the
        // four entries.
        checker.DictSet().PrioritizeSpell(9); // out of range: ignored
        QCOMPARE(Names(checker.DictSet().Spell()), QString("c a b d").split(' '));
    }

    // The merged list is each dictionary's own list in set order, first occurrences kept,
    // case-differing entries both kept.
    void suggestionsMergeInSetOrder()
    {
        TQORSpellChecker checker;
        AddPackages(checker, {{TQORDictKind::dkSpell, QStringLiteral("a"), {QStringLiteral("BAT"), QStringLiteral("cat")}},
                              {TQORDictKind::dkSpell, QStringLiteral("b"), {QStringLiteral("bat"), QStringLiteral("cat"), QStringLiteral("hat")}}});
        // The list is taken once, and the same pointers are reused below, because CloseAll(false,
        // ...) only deactivates dictionaries and keeps their files and objects.
        const QList<TQORDictionary*> dicts = checker.Dictionaries();
        for (const QString& word : {QStringLiteral("bta"), QStringLiteral("xat")}) {
            QStringList expected;
            for (TQORDictionary* only : dicts) {
                checker.CloseAll(false, TQORDictKinds::All());
                // With only this dictionary active, Suggest returns that dictionary's own list,
                // which is merged into expected, skipping duplicates, in set order.
                only->Open();
                for (const QString& s : checker.Suggest(word))
                    if (!expected.contains(s))
                        expected.append(s);
            }
            checker.OpenAll(false, TQORDictKinds::All());
            QCOMPARE(checker.Suggest(word), expected);
        }
        // "BAT" comes from a and "bat" from b; they differ only in case, so both are kept, in set
        // order.
        QCOMPARE(checker.Suggest(QStringLiteral("bta")), (QStringList{QStringLiteral("BAT"), QStringLiteral("bat")}));

        QStringList list{QStringLiteral("kept")};
        // DoSuggest appends to the list it is given, so "kept" stays at index 0 and the
        // suggestions follow it.
        checker.DoSuggest(u"xat", list);
        QCOMPARE(list.first(), QStringLiteral("kept"));
        QCOMPARE(list.mid(1), checker.Suggest(QStringLiteral("xat")));
    }

    void wordServicesOfRealDictionaries()
    {
        TQORSpellChecker checker;
        AddPackages(checker, {{TQORDictKind::dkHyph, QStringLiteral("h1"), {QStringLiteral("1na"), QStringLiteral("1tion")}},
                              {TQORDictKind::dkHyph, QStringLiteral("h2"), {QStringLiteral("1na"), QStringLiteral("1tion")}},
                              {TQORDictKind::dkSpell, QStringLiteral("s"), {QStringLiteral("nation")}}});
        // The packages are open but no dictionary is active yet, so no service is asked and the
        // result is empty.
        QVERIFY(checker.Hyphenate(QStringLiteral("nation")).isEmpty()); // nothing active yet
        checker.OpenAll(false, TQORDictKinds::All());
        // Both hyphenation dictionaries have the same patterns, yet the result holds a single
        // entry; the capital letter is kept in the hyphenated word.
        QCOMPARE(checker.Hyphenate(QStringLiteral("Nation")), QStringList{QStringLiteral("Na=tion")});
        QCOMPARE(checker.Stem(QStringLiteral("nation")), QStringList{QStringLiteral("nation")});
        QVERIFY(checker.Analyze(QStringLiteral("qqq")).isEmpty());
        QVERIFY(checker.LinksActive());
        checker.CloseAll(false, KSpell);
        // Once the spelling dictionaries are closed, LinksActive reports false even though the
        // hyphenation dictionaries are still active.
        QVERIFY(!checker.LinksActive());
    }

    void designModeActivatesWithoutEngine()
    {
        TQORSpellChecker checker;
        checker.SetDesigning(true);
        AddPackages(checker, {{TQORDictKind::dkSpell, QStringLiteral("s"), {QStringLiteral("word")}},
                              {TQORDictKind::dkHyph, QStringLiteral("h"), {QStringLiteral("1na")}}});
        // In design mode activation only sets the flag, so each dictionary is active with no
        // handle and none of them is added to a service array.
        checker.OpenAll(false, TQORDictKinds::All());
        for (const TQORDictionary* dict : checker.Dictionaries()) {
            QVERIFY(dict->Active());
            QVERIFY(!dict->Handle());
        }
        QVERIFY(checker.HasActiveDicts(KSpell));
        QVERIFY(checker.DictSet().Spell().isEmpty());
        QVERIFY(checker.DictSet().Suggest().isEmpty());
        QVERIFY(checker.DictSet().Hyph().isEmpty());
        // With empty arrays no dictionary is asked, so even a word from the dictionary is not
        // accepted.
        QVERIFY(!checker.Spell(QStringLiteral("word")));
    }

    void activateIdsMatchesWholeIdsExactly()
    {
        TQORSpellChecker checker;
        checker.SetDesigning(true);
        // Two packages with one identity and equal dictionary names have equal full ids.
        const Dict same{TQORDictKind::dkSpell, QStringLiteral("en"), {QStringLiteral("w")}};
        for (const QString& fileName : {QStringLiteral("one.oxt"), QStringLiteral("two.oxt")}) {
            TQORDictFile* file = checker.Files()->Add();
            file->SetFileName(fixture.Pack(fileName, QStringLiteral("org.test.same"), {same}));
            file->Open();
        }
        AddPackages(checker, {{TQORDictKind::dkSpell, QStringLiteral("other"), {QStringLiteral("w")}}});

        // Ids are matched case-sensitively, so a different case in the identity matches nothing
        // and nothing becomes active.
        checker.DictSet().ActivateIds({QStringLiteral("ORG.test.same::en")});
        QVERIFY(!checker.HasActiveDicts(TQORDictKinds::All()));

        // One id activates both packages that share it, and the unknown id "no::such" is skipped
        // without an error.
        checker.DictSet().ActivateIds({QStringLiteral("org.test.same::en"), QStringLiteral("no::such")});
        QCOMPARE(checker.Dictionaries(TQORDictKinds::All(), true).size(), 2);
        QVERIFY(!checker.Dictionaries(QStringLiteral("org.test.other"), QStringLiteral("other"))->Active());
        // When two dictionaries share an id, the lookup by identity and name returns the first one
        // in set order.
        TQORDictionary* found = checker.Dictionaries(QStringLiteral("org.test.same"), QStringLiteral("en"));
        QCOMPARE(found, checker.Dictionaries(TQORDictKinds::All(), true).first());
        QVERIFY(!checker.Dictionaries(QStringLiteral("org.test.same"), QStringLiteral("EN")));

        // ActivateIds leaves exactly the listed ids active, so an empty list deactivates every
        // dictionary.
        checker.DictSet().ActivateIds({});
        QVERIFY(!checker.HasActiveDicts(TQORDictKinds::All()));
    }

    void setIsSortedByNameOrByTheApplication()
    {
        TQORSpellChecker checker;
        checker.SetDesigning(true);
        AddPackages(checker, {{TQORDictKind::dkSpell, QStringLiteral("b"), {}}, {TQORDictKind::dkSpell, QStringLiteral("a"), {}}});
        // b is added before a, but by default the set is sorted by name.
        QCOMPARE(Names(checker.Dictionaries()), QString("a b").split(' '));

        checker.SetOnCompareDicts([](QObject*, TQORDictionary* L, TQORDictionary* R, int32_t& AResult) {
            AResult = R->Name().compare(L->Name());
        });
        // Adding c sorts the whole set again with the reversed comparison, so the dictionaries
        // that were already there are reordered as well: c b a.
        AddPackages(checker, {{TQORDictKind::dkSpell, QStringLiteral("c"), {}}});
        QCOMPARE(Names(checker.Dictionaries()), QString("c b a").split(' '));

        // A comparison that raises loses nothing.
        checker.SetOnCompareDicts([](QObject*, TQORDictionary*, TQORDictionary*, int32_t&) { throw std::runtime_error("no"); });
        // The exception leaves AddPackages through SetActive(true) on the new file; the checker
        // keeps its three dictionaries and the fourth file, which stays closed.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, AddPackages(checker, {{TQORDictKind::dkSpell, QStringLiteral("d"), {}}}));
        QCOMPARE(checker.Dictionaries().size(), 3);
        QCOMPARE(checker.Files()->Count(), 4);
        QVERIFY(!checker.Files()->Items(3)->Active());
    }

    void openAllAndCloseAll()
    {
        TQORSpellChecker checker;
        AddPackages(checker, {{TQORDictKind::dkSpell, QStringLiteral("s"), {QStringLiteral("w")}},
                              {TQORDictKind::dkHyph, QStringLiteral("h"), {QStringLiteral("1na")}}}, false);
        AddPackages(checker, {{TQORDictKind::dkSpell, QStringLiteral("t"), {QStringLiteral("w")}}}, true);
        // Without permission to open files, only the already-open package t takes part, so s stays
        // inactive.
        checker.OpenAll(false, KSpell);
        QCOMPARE(Names(checker.Dictionaries(TQORDictKinds::All(), true)), QStringList{QStringLiteral("t")});
        // With true, the closed files are opened as well, but only the hyphenation dictionary h is
        // activated; s is opened and stays inactive.
        checker.OpenAll(true, KHyph);
        QCOMPARE(Names(checker.Dictionaries(TQORDictKinds::All(), true)), QString("h t").split(' '));
        // An empty kind set still closes every file, and with the files closed the set is empty.
        checker.CloseAll(true, {});
        QVERIFY(checker.Dictionaries().isEmpty());
        for (int i = 0; i < checker.Files()->Count(); ++i)
            QVERIFY(!checker.Files()->Items(i)->Active());
    }

    void doDrawPaintsEachAreaAsAWaveInTheLiveSpellColor()
    {
        struct Areas : TQORSpellAreas
        {
            // Two areas, then Next returns false, which ends DoDraw's loop over the areas.
            QList<std::pair<int, int>> list{{2, 12}, {20, 26}};
            bool Next(int& AFrom, int& ATo) override
            {
                if (list.isEmpty())
                    return false;
                std::tie(AFrom, ATo) = list.takeFirst();
                return true;
            }
        } areas;
        TQORSpellChecker checker;
        // The colour value is stored as 0x00BBGGRR, so 0x0000FF00 is pure green, the qRgb(0, 255,
        // 0) searched for below.
        checker.SetLiveSpellColor(0x0000FF00); // green, 0x00BBGGRR
        QImage image(40, 10, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        // The wave is drawn with X 5 and Y 3, so the area from 2 to 12 covers columns 7 to 16 (5 +
        // 2 up to 5 + 12, exclusive).
        checker.DoDraw(&painter, 5, 3, nullptr, areas);
        painter.end();
        QStringList lit;
        // Rows 3 to 5 are scanned, and each column is recorded at most once, at its first green
        // pixel.
        for (int x = 0; x < image.width(); ++x)
            for (int y = 3; y < 6; ++y)
                if (image.pixel(x, y) == qRgb(0, 255, 0)) {
                    lit.append(QString::number(x));
                    break;
                }
        // Columns 7 to 16 and 25 to 30: each area from X + from up to X + to.
        QCOMPARE(lit.first(), QStringLiteral("7"));
        QVERIFY(lit.contains(QStringLiteral("16")) && !lit.contains(QStringLiteral("17")));
        QVERIFY(lit.contains(QStringLiteral("25")) && lit.contains(QStringLiteral("30")));
        QCOMPARE(lit.last(), QStringLiteral("30"));
        // Column 6 lies just left of the first area at X + 2 = 7, so it must still be white.
        QCOMPARE(image.pixel(6, 3), qRgb(255, 255, 255));
    }

    void liveSpellColorNotifiesOnlyOnChange()
    {
        TQORSpellChecker checker;
        // The default value 255 is red in the 0x00BBGGRR layout.
        QCOMPARE(checker.LiveSpellColor(), TColor(255));
        QSignalSpy changed(&checker, &TQORSpellBase::SpellChanged);
        // Setting the value the checker already holds sends no notification.
        checker.SetLiveSpellColor(255);
        QCOMPARE(changed.count(), 0);
        checker.SetLiveSpellColor(0x00FF00);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(checker.LiveSpellColor(), TColor(0x00FF00));
    }

    // A Qt colour for the underline is stored as the same 0x00BBGGRR value, so red is red
    // however it is given, and reads back as the colour the wave is painted in.
    void liveSpellColorAsAQtColour_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<TColor>("stored");
        QTest::addColumn<QColor>("read");
        QTest::newRow("red") << QColor(255, 0, 0) << TColor(0x0000FF) << QColor(255, 0, 0);
        QTest::newRow("blue") << QColor(Qt::blue) << TColor(0xFF0000) << QColor(0, 0, 255);
        QTest::newRow("every byte different") << QColor(0x12, 0x34, 0x56) << TColor(0x563412) << QColor(0x12, 0x34, 0x56);
        QTest::newRow("given as HSV") << QColor::fromHsv(120, 255, 255) << TColor(0x00FF00) << QColor(0, 255, 0);
        // An underline is opaque.
        QTest::newRow("translucent") << QColor(0, 128, 0, 100) << TColor(0x008000) << QColor(0, 128, 0);
        // No colour is the default one.
        QTest::newRow("invalid") << QColor() << TColor(255) << QColor(255, 0, 0);
    }

    void liveSpellColorAsAQtColour()
    {
        QFETCH(QColor, color);
        QFETCH(TColor, stored);
        QFETCH(QColor, read);
        TQORSpellChecker checker;
        // The starting value differs from every row's stored value, so each row's first set sends
        // exactly one notification.
        checker.SetLiveSpellColor(0x808080);
        QSignalSpy changed(&checker, &TQORSpellBase::SpellChanged);
        checker.SetLiveSpellQColor(color);
        QCOMPARE(checker.LiveSpellColor(), stored);
        QCOMPARE(checker.LiveSpellQColor(), read);
        QCOMPARE(changed.count(), 1);
        // A second set with the same colour stores the same value and sends nothing.
        checker.SetLiveSpellQColor(color);
        QCOMPARE(changed.count(), 1);
    }

    void liveSpellQColorResolvesASystemColour()
    {
        TQORSpellChecker checker;
        // Only the stored value is given here; the checker has to turn it into a real colour when
        // asked for a QColor.
        checker.SetLiveSpellColor(0xFF00000D); // the highlight colour
        QImage image(12, 3, QImage::Format_RGB32);
        image.fill(Qt::white);
        // The reference colour is the one the wave painter produces from the same stored value,
        // read back from the image.
        TQORWaveHighlight::Draw(&image, 0, 12, 0, nullptr, checker.LiveSpellColor());
        QCOMPARE(checker.LiveSpellQColor(), QColor(image.pixel(0, 0)));
        QVERIFY(checker.LiveSpellQColor() != QColor(Qt::black));
        // Reading the value as a QColor does not replace the stored value.
        QCOMPARE(checker.LiveSpellColor(), TColor(0xFF00000D));
    }

    void activationNotifiesOncePerTransition()
    {
        TQORSpellChecker checker;
        AddPackages(checker, {{TQORDictKind::dkSpell, QStringLiteral("s"), {QStringLiteral("w")}}});
        TQORDictionary* dict = checker.Dictionaries().first();
        QSignalSpy changed(&checker, &TQORSpellBase::SpellChanged);
        // The second SetActive(true) is not a transition, so only one notification is counted.
        dict->SetActive(true);
        dict->SetActive(true);
        QCOMPARE(changed.count(), 1);
        void* handle = dict->Handle();
        QVERIFY(handle);
        // Deactivation is a second transition and releases the engine handle.
        dict->SetActive(false);
        QCOMPARE(changed.count(), 2);
        QVERIFY(!dict->Handle());
    }

    // Data the engine refuses gives no handle: the dictionary is active but never asked.
    void dictionaryWithoutHandleIsActiveButUnused()
    {
        QorPack::TOxtPackage package;
        package.Identifier = QStringLiteral("org.test.refused");
        package.Files = {{QStringLiteral("r.aff"), PackageFixture::AffixData()}, {QStringLiteral("r.dic"), QByteArray("not a count\nword\n")}};
        package.Dictionaries = {QorPack::SpellDictionary(QStringLiteral("r"), {}, QStringLiteral("r.aff"), QStringLiteral("r.dic"))};
        const QString path = fixture.Path(QStringLiteral("refused.oxt"));
        QorPack::SaveOxt(path, package);
        TQORSpellChecker checker;
        checker.Files()->Add()->SetFileName(path);
        checker.OpenAll(true, TQORDictKinds::All());
        TQORDictionary* dict = checker.Dictionaries().first();
        QVERIFY(dict->Active());
        QVERIFY(!dict->Handle());
        // A dictionary without a handle is never put into a service array, so it is never asked
        // for a word.
        QVERIFY(checker.DictSet().Spell().isEmpty());
        QVERIFY(!checker.Spell(QStringLiteral("word")));
        // Closing still works on a dictionary that has no handle.
        dict->Close();
        QVERIFY(!dict->Active());
    }

    void setNotifiesOncePerChange()
    {
        TQORSpellChecker checker;
        QSignalSpy changed(&checker, &TQORSpellBase::SpellChanged);
        AddPackages(checker, {{TQORDictKind::dkSpell, QStringLiteral("s"), {QStringLiteral("w")}}}); // one Add
        QCOMPARE(changed.count(), 1);
        checker.Files()->Items(0)->Close(); // one RemoveOf, the dictionary was inactive
        QCOMPARE(changed.count(), 2);

        QorPack::TOxtPackage empty; // declares no dictionaries
        const QString path = fixture.Path(QStringLiteral("nodicts.oxt"));
        QorPack::SaveOxt(path, empty);
        TQORDictFile* file = checker.Files()->Add();
        file->SetFileName(path);
        // The file opens and declares no dictionaries, so nothing is added and no notification is
        // sent.
        file->Open();
        QVERIFY(file->Active());
        QCOMPARE(changed.count(), 2);
        file->Close(); // RemoveOf notifies also when it removes nothing
        QCOMPARE(changed.count(), 3);
    }

    void activateIdsAppliesEveryIdThenRaisesTheFirstFailure()
    {
        TQORSpellChecker checker;
        AddPackages(checker, {{TQORDictKind::dkSpell, QStringLiteral("a"), {QStringLiteral("w")}},
                              {TQORDictKind::dkSpell, QStringLiteral("c"), {QStringLiteral("w")}}});
        QorPack::TOxtPackage broken;
        broken.Identifier = QStringLiteral("org.test.b");
        // The package names b.aff and b.dic but contains no files, so activating b fails when the
        // data is read.
        broken.Dictionaries = {QorPack::SpellDictionary(QStringLiteral("b"), {}, QStringLiteral("b.aff"), QStringLiteral("b.dic"))};
        const QString path = fixture.Path(QStringLiteral("b-nodata.oxt"));
        QorPack::SaveOxt(path, broken);
        checker.Files()->Add()->SetFileName(path);
        checker.Files()->Items(2)->Open();
        // The set is sorted by name, so b sits between a and c even though its file was added
        // last.
        QCOMPARE(Names(checker.Dictionaries()), QString("a b c").split(' '));

        QSignalSpy changed(&checker, &TQORSpellBase::SpellChanged);
        // A dictionary that cannot open must not keep the rest of a configuration from applying.
        try {
            checker.DictSet().ActivateIds({QStringLiteral("org.test.a::a"), QStringLiteral("org.test.b::b"),
                                           QStringLiteral("org.test.c::c")});
            QFAIL("no error raised");
        } catch (const EZipException& e) {
            // The error names the package path and the missing entry, and it is raised only after
            // c has been handled.
            QCOMPARE(e.Message(), path + QStringLiteral(": Zip entry \"b.aff\" not found"));
        }
        QCOMPARE(Names(checker.Dictionaries(TQORDictKinds::All(), true)), QString("a c").split(' '));
        // The two notifications come from the activations of a and c.
        QCOMPARE(changed.count(), 2); // the failed opening sends nothing
    }

    // A batch check in worker threads: each thread its own checker, created, used and destroyed
    // while the others do the same (meant for the sanitizer build, which sees a broken list).
    void checkersInSeveralThreads()
    {
        const QString path = fixture.Pack(QStringLiteral("threads.oxt"), QStringLiteral("org.test.threads"),
                                          {{TQORDictKind::dkSpell, QStringLiteral("en_US"), {QStringLiteral("word")}},
                                           {TQORDictKind::dkHyph, QStringLiteral("hyph_en"), {QStringLiteral("1na")}}});
        // The failure count is atomic because the four threads may increment it at the same time.
        std::atomic<int> wrong{0};
        std::vector<std::thread> workers;
        for (int t = 0; t < 4; ++t)
            workers.emplace_back([&] {
                for (int round = 0; round < 20; ++round) {
                    TQORSpellChecker checker;
                    // Each round adds the same package file to a new checker, so the threads read
                    // one file concurrently.
                    CheckerState::AddFile(checker, path, true);
                    checker.OpenAll(false, TQORDictKinds::All());
                    if (!checker.Spell(QStringLiteral("word")) || checker.Spell(QStringLiteral("wrod"))
                        || checker.Hyphenate(QStringLiteral("banana")).isEmpty())
                        ++wrong;
                    try {
                        // Whether Global finds a single checker depends on how many checkers are
                        // alive in other threads at that moment, so its error is caught and its
                        // result is not checked.
                        TQORSpellChecker::Global();
                    } catch (const EQORSpellChecker&) {
                    }
                }
            });
        for (std::thread& worker : workers)
            worker.join();
        // Every round in every thread must spell, reject and hyphenate correctly.
        QCOMPARE(wrong.load(), 0);
    }

    void closingOneFileKeepsTheOthers()
    {
        TQORSpellChecker checker;
        AddPackages(checker, {{TQORDictKind::dkSpell, QStringLiteral("a"), {QStringLiteral("w")}},
                              {TQORDictKind::dkSpell, QStringLiteral("b"), {QStringLiteral("w")}},
                              {TQORDictKind::dkSpell, QStringLiteral("c"), {QStringLiteral("w")}}});
        // In the sorted set index 2 is c, so c is the only active dictionary.
        checker.Dictionaries().at(2)->Open();
        // File 0 is package a; closing it removes a from the set and leaves b and c with their
        // states.
        checker.Files()->Items(0)->Close();
        QCOMPARE(Names(checker.Dictionaries()), QString("b c").split(' '));
        QVERIFY(!checker.Dictionaries().at(0)->Active());
        QVERIFY(checker.Dictionaries().at(1)->Active());
        QCOMPARE(Names(checker.DictSet().Spell()), QStringList{QStringLiteral("c")});
    }

    void identityAndSeparators()
    {
        TQORSpellChecker checker;
        // A fixed package number that the checker reports about itself.
        QCOMPARE(checker.getQORPackage(), uint8_t(23));
        QVERIFY(qobject_cast<IQORComponent*>(&checker));
        const QString separators = checker.GetWordSeparators();
        // The separator string is compared as a whole, and its length is checked separately.
        QCOMPARE(separators.size(), 32);
        QCOMPARE(separators, QString::fromUtf8("[]()<>{};.,'\"#@&*!^:-+=/\\~`%|]$_"));
    }

    // Runs last: it unloads the engine and loads it again.
    void missingEngineRaisesBeforeAnyDictionary()
    {
        // Unloads the engine for the rest of this slot; Initialize below reloads it.
        TQORNHunspell::Finalize();
        {
            TQORSpellChecker checker;
            try {
                // Without the engine Spell raises at once, even though no dictionary exists yet.
                checker.Spell(QStringLiteral("word"));
                QFAIL("no engine, no spelling");
            } catch (const EQORNHunspell& e) {
                QCOMPARE(e.Message(), QStringLiteral("Hunspell dll not found"));
            }
            QVERIFY_THROWS_EXCEPTION(EQORNHunspell, checker.Hyphenate(QStringLiteral("word")));
            // Packages can still be added and opened, since this step does not use the engine.
            AddPackages(checker, {{TQORDictKind::dkSpell, QStringLiteral("s"), {QStringLiteral("w")}}});
            TQORDictionary* dict = checker.Dictionaries().first();
            // Activating a dictionary needs the engine, so Open raises and the dictionary stays
            // inactive.
            QVERIFY_THROWS_EXCEPTION(EQORNHunspell, dict->Open());
            QVERIFY(!dict->Active());
        }
        // The braces end the checker's life before the engine is loaded again.
        TQORNHunspell::Initialize();
        QVERIFY(TQORNHunspell::IsSupported());
    }
};

// Generates a main that creates a non-GUI application object and runs the slots in declaration
// order; the moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_SpellChecker)
#include "tst_spellchecker.moc"
