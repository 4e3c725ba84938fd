/*
 * Checks TQORFragmentErrors through its public calls only. Store keeps a fragment's errors for one
 * text and one generation, and Find returns them only for that same fragment and text. After
 * Invalidate, earlier generations are refused. Reuse splits a fragment's new text into three
 * parts: errors kept before the edit, a range to check again, and errors kept after it, shifted.
 */
#include "framework/TQORFragmentErrors.h"

#include <QtTest>

using TRanges = QList<TQORTextRange>;

// The per-fragment error cache alone: what it keeps, for which text and generation, and what of
// it an edit leaves valid.
class tst_FragmentErrors : public QObject
{
    Q_OBJECT

private slots:
    void keepsErrorsForTheirTextAndGeneration()
    {
        TQORFragmentErrors cache;
        const QString text = QStringLiteral("one wrng word");
        QVERIFY(!cache.Find(0, text));
        // Store hands back the list it kept, so its result is compared directly; for a stale
        // generation it returns null, as checked below.
        QCOMPARE(*cache.Store(0, text, {{4, 4}}, cache.Generation()), (TRanges{{4, 4}}));
        QCOMPARE(*cache.Find(0, text), (TRanges{{4, 4}}));
        QVERIFY(!cache.Find(0, QStringLiteral("one wrng words"))); // other text
        QVERIFY(!cache.Find(1, text));                             // other fragment

        // Errors computed while the dictionaries changed are never kept.
        const quint64 before = cache.Generation();
        cache.Invalidate();
        QVERIFY(!cache.Find(0, text));
        QVERIFY(!cache.Store(0, text, {{4, 4}}, before));
        QCOMPARE(cache.Size(), 0);
    }

    void startsOverPastItsCapacity()
    {
        // The capacity is two fragments. Storing again for fragment 1 replaces its entry, but a
        // third distinct fragment empties the cache and keeps only the new entry, so Size ends at
        // 1.
        TQORFragmentErrors cache(2);
        cache.Store(0, QStringLiteral("a"), {}, cache.Generation());
        cache.Store(1, QStringLiteral("b"), {}, cache.Generation());
        cache.Store(1, QStringLiteral("c"), {}, cache.Generation()); // replaces, no growth
        QVERIFY(cache.Find(0, QStringLiteral("a")));
        cache.Store(2, QStringLiteral("d"), {}, cache.Generation());
        QCOMPARE(cache.Size(), 1);
        QVERIFY(!cache.Find(0, QStringLiteral("a")));
        QVERIFY(cache.Find(2, QStringLiteral("d")));
    }

    // Kept: "one wrng word tpyo end" with errors wrng (4) and tpyo (14).
    void anEditLeavesTheErrorsAwayFromIt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TRanges>("before");
        QTest::addColumn<QString>("check");
        QTest::addColumn<TRanges>("after");
        // Check is the range of the new text to check again. Before keeps errors ahead of it at
        // their offsets, and After keeps those behind it, moved by the change in length: one
        // letter typed into "word" moves "tpyo" from 14 to 15.
        QTest::newRow("unchanged") << "one wrng word tpyo end" << TRanges{{4, 4}, {14, 4}} << "" << TRanges{};
        QTest::newRow("letter typed into a word") << "one wrng wordx tpyo end" << TRanges{{4, 4}} << "wordx" << TRanges{{15, 4}};
        QTest::newRow("letter typed into an error") << "one wrong word tpyo end" << TRanges{} << "wrong" << TRanges{{15, 4}};
        QTest::newRow("at the start") << "x one wrng word tpyo end" << TRanges{} << "x one" << TRanges{{6, 4}, {16, 4}};
        QTest::newRow("at the end") << "one wrng word tpyo endx" << TRanges{{4, 4}, {14, 4}} << "endx" << TRanges{};
        // Removing the blank joins "wrng" to "word", so no error ahead of the edit is kept; "tpyo"
        // moves back one, to 13.
        QTest::newRow("blank removed: two words join") << "one wrngword tpyo end" << TRanges{} << "wrngword" << TRanges{{13, 4}};
        QTest::newRow("blank typed: a word splits") << "one wr ng word tpyo end" << TRanges{} << "wr ng" << TRanges{{15, 4}};
        // A second blank after "wrng" keeps "wrng", and the check still spans the added blank and
        // the word after it.
        QTest::newRow("blank typed after a blank") << "one wrng  word tpyo end" << TRanges{{4, 4}} << " word" << TRanges{{15, 4}};
        QTest::newRow("all replaced") << "other" << TRanges{} << "other" << TRanges{};
        QTest::newRow("emptied") << "" << TRanges{} << "" << TRanges{};
    }

    void anEditLeavesTheErrorsAwayFromIt()
    {
        QFETCH(QString, text);
        QFETCH(TRanges, before);
        QFETCH(QString, check);
        QFETCH(TRanges, after);
        TQORFragmentErrors cache;
        // Every row edits this same kept text of fragment 3.
        cache.Store(3, QStringLiteral("one wrng word tpyo end"), {{4, 4}, {14, 4}}, cache.Generation());
        const TQORFragmentErrors::TReuse reuse = cache.Reuse(3, text);
        QCOMPARE(reuse.Before, before);
        QCOMPARE(text.mid(reuse.Check.Start, reuse.Check.Length), check);
        QCOMPARE(reuse.After, after);
    }

    void withoutKeptErrorsAllIsChecked()
    {
        TQORFragmentErrors cache;
        cache.Store(0, QStringLiteral("one wrng"), {{4, 4}}, cache.Generation());
        const QString text = QStringLiteral("one wrng word");
        // Errors kept for another fragment are of no use, so the whole text, 13 units, is checked.
        QCOMPARE(cache.Reuse(1, text).Check, (TQORTextRange{0, 13}));
        cache.Invalidate();
        // After Invalidate the kept errors are stale, so nothing before or after the check is
        // reused either.
        const TQORFragmentErrors::TReuse reuse = cache.Reuse(0, text);
        QCOMPARE(reuse.Check, (TQORTextRange{0, 13}));
        QVERIFY(reuse.Before.isEmpty() && reuse.After.isEmpty());
    }
};

QTEST_APPLESS_MAIN(tst_FragmentErrors)
#include "tst_fragmenterrors.moc"
