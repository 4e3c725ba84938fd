/*
 * Tests a bounded cache of spelling verdicts (true for correct, false for misspelled) that drops
 * the word used longest ago once it is full. Data rows are written in a small step language: a
 * capacity, a string of steps, the expected lookup answers and the words expected to remain. The
 * driver replays each step against Insert, Find, Forget and Clear, then checks the answers, the
 * size and the members. Two further tests cover the default bound over a long run, and forgetting
 * a word without disturbing the recency order of the rest.
 */
#include "framework/TQORVerdictCache.h"

#include <QtTest>

// Steps: "+w" and "-w" keep a verdict (correct, misspelled) on w, "?w" looks w up, "~w" forgets
// w, "!" clears.
// "found" has one character per lookup: 1 (correct), 0 (misspelled), _ (not kept).
class tst_VerdictCache : public QObject
{
    Q_OBJECT

private slots:
    void keepsTheMostRecentlyUsed_data()
    {
        QTest::addColumn<int>("capacity");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("found");
        QTest::addColumn<QString>("kept");

        // With room for three nothing is evicted; "-b" stores false, so the three lookups give
        // "101".
        QTest::newRow("below the bound keeps all") << 3 << "+a -b +c ?a ?b ?c" << "101" << "a b c";
        // Capacity 2: inserting c evicts a, the oldest, so the lookup of a misses.
        QTest::newRow("past the bound the oldest goes") << 2 << "+a +b +c ?a" << "_" << "b c";
        // The lookup of a makes b the oldest, so +c evicts b and leaves a and c.
        QTest::newRow("a lookup makes a word recent") << 2 << "+a +b ?a +c" << "1" << "a c";
        QTest::newRow("a miss changes nothing") << 2 << "+a +b ?z +c" << "_" << "b c";
        // The "-a" step overwrites a's verdict with false and makes a the most recent, so +c
        // evicts b and the lookup of a gives 0.
        QTest::newRow("a new verdict replaces and refreshes") << 2 << "+a +b -a +c ?a" << "0" << "a c";
        QTest::newRow("one word") << 1 << "+a +b ?a ?b" << "_1" << "b";
        QTest::newRow("cleared") << 3 << "+a +b ! ?a +c" << "_" << "c";
        // Trace: after +b the order is a,k,b; each ?k moves k to the newest place, so +c evicts a,
        // +d evicts b and +e evicts c, leaving d, e and k.
        QTest::newRow("a long run keeps what it keeps using")
            << 3 << "+k +a ?k +b ?k +c ?k +d ?k +e" << "1111" << "d e k";
        // A capacity of 0 behaves as 1: +b evicts a.
        QTest::newRow("no capacity still keeps one") << 0 << "+a +b" << "" << "b";
        QTest::newRow("forgetting drops that word alone") << 3 << "+a -b +c ~b ?a ?b ?c" << "1_1" << "a c";
        QTest::newRow("forgetting an unknown word changes nothing") << 2 << "+a +b ~z +c" << "" << "b c";
        // Forgetting a frees its place, so +c evicts nothing and b survives.
        QTest::newRow("a forgotten word's place is free") << 2 << "+a +b ~a +c ?b" << "1" << "b c";
        // A forgotten word can be inserted again with a new verdict.
        QTest::newRow("a forgotten word kept again") << 2 << "+a ~a -a ?a" << "0" << "a";
    }

    void keepsTheMostRecentlyUsed()
    {
        QFETCH(int, capacity);
        QFETCH(QString, steps);
        QFETCH(QString, found);
        QFETCH(QString, kept);

        TQORVerdictCache cache(capacity);
        QString answers;
        // Each space-separated step has its operation in the first character and the word in the
        // rest.
        for (const QString& step : steps.split(u' ', Qt::SkipEmptyParts)) {
            const QString word = step.mid(1);
            switch (step.at(0).unicode()) {
            case '+':
            case '-':
                cache.Insert(word, step.at(0) == u'+');
                break;
            case '?': {
                const std::optional<bool> verdict = cache.Find(word);
                // A miss becomes '_', and a kept verdict becomes '1' or '0'.
                answers += !verdict ? u'_' : *verdict ? u'1' : u'0';
                break;
            }
            case '~':
                cache.Forget(word);
                break;
            case '!':
                cache.Clear();
                break;
            default:
                // An unknown operation character fails the row and names the step.
                QFAIL(qPrintable(step));
            }
        }
        QCOMPARE(answers, found);
        const QStringList expected = kept.split(u' ', Qt::SkipEmptyParts);
        // Checking the size together with each expected member pins the exact contents of the
        // cache.
        QCOMPARE(cache.Size(), expected.size());
        for (const QString& word : expected)
            QVERIFY2(cache.Contains(word), qPrintable(word));
        // The bound holds for every row, with capacities below 1 counted as 1.
        QVERIFY(cache.Size() <= qMax(1, capacity));
    }

    // At the full bound, a word kept in use survives any number of other words.
    void theDefaultBoundNeverEmptiesTheCache()
    {
        TQORVerdictCache cache;
        QCOMPARE(cache.Capacity(), TQORVerdictCache::KDefaultCapacity);
        cache.Insert(QStringLiteral("kept"), false);
        // Three times the bound, so eviction happens over and over.
        const qsizetype words = 3 * TQORVerdictCache::KDefaultCapacity;
        for (qsizetype i = 0; i < words; ++i) {
            cache.Insert(QString::number(i), true);
            // Each Find both checks "kept" and refreshes it; that refresh is what keeps it from
            // being evicted among the numbered words.
            if (i % 1000 == 0)
                QCOMPARE(cache.Find(QStringLiteral("kept")), std::optional<bool>(false));
        }
        QCOMPARE(cache.Size(), TQORVerdictCache::KDefaultCapacity);
        QVERIFY(cache.Contains(QString::number(words - 1)));
        // "kept" holds one place, so only the newest KDefaultCapacity - 1 numbers remain and this
        // number is already gone.
        QVERIFY(!cache.Contains(QString::number(words - TQORVerdictCache::KDefaultCapacity)));
    }

    // Forgetting one word keeps the others and their order: the next word to go is still the
    // one used longest ago, and the freed place takes a new word without evicting another.
    void forgetsOneWord()
    {
        TQORVerdictCache cache(3);
        cache.Insert(QStringLiteral("a"), true);
        cache.Insert(QStringLiteral("b"), false);
        cache.Insert(QStringLiteral("c"), true);
        cache.Forget(QStringLiteral("b"));
        // Forgetting an absent word changes nothing.
        cache.Forget(QStringLiteral("absent"));
        QCOMPARE(cache.Size(), 2);
        QCOMPARE(cache.Find(QStringLiteral("b")), std::nullopt);
        // d takes b's freed place, so a is not evicted.
        cache.Insert(QStringLiteral("d"), true);
        QVERIFY(cache.Contains(QStringLiteral("a")));
        // The cache is full again, so e evicts a, the word used longest ago.
        cache.Insert(QStringLiteral("e"), true);
        QVERIFY(!cache.Contains(QStringLiteral("a")));
        QVERIFY(cache.Contains(QStringLiteral("c")));
    }
};

QTEST_APPLESS_MAIN(tst_VerdictCache)
#include "tst_verdictcache.moc"
