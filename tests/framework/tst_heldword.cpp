/*
 * Drives TQORHeldWord through a small step language. Each row's steps are parsed into Typed,
 * CaretMoved and Release calls, and their answers are recorded as a string of 1s and 0s. Hides is
 * then asked about two fixed errors of fragment 0. The policy object is used with no text behind
 * it, so every position comes from the step strings.
 */
#include "framework/TQORHeldWord.h"

#include <QtTest>

// The held-word policy alone. Steps: "t<fragment>:<caret>:<start>-<end>" typed with the caret
// at a word ("t0:8:-" without one), "m<fragment>:<caret>" the caret moved, "r" released. Each
// step answers 1 when what is shown changed; "hidden" lists which of the errors 4-8 and 9-13 of
// fragment 0 stay hidden at the end.
class tst_HeldWord : public QObject
{
    Q_OBJECT

private slots:
    void holdsTheTypedWordUntilTheCaretLeavesIt_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("changed");
        QTest::addColumn<QString>("hidden");
        QTest::newRow("typing at a word's end holds it") << "t0:8:4-8" << "1" << "4-8";
        QTest::newRow("typing within it holds it") << "t0:6:4-8" << "1" << "4-8";
        QTest::newRow("a caret at a word's start holds nothing") << "t0:4:4-8" << "0" << "";
        QTest::newRow("no word at the caret") << "t0:9:-" << "0" << "";
        // The held word 4-7 still hides the error 4-8, as the hidden column expects.
        QTest::newRow("typing on in the same word: no change") << "t0:7:4-7 t0:7:4-7" << "10" << "4-8";
        QTest::newRow("the word grows") << "t0:7:4-7 t0:8:4-8" << "11" << "4-8";
        QTest::newRow("caret moves within the word") << "t0:8:4-8 m0:5 m0:4" << "100" << "4-8";
        QTest::newRow("caret leaves past its end") << "t0:8:4-8 m0:9" << "11" << "";
        QTest::newRow("caret leaves before its start") << "t0:8:4-8 m0:3" << "11" << "";
        QTest::newRow("caret moves to another fragment") << "t0:8:4-8 m1:8" << "11" << "";
        QTest::newRow("a blank typed releases") << "t0:8:4-8 t0:9:-" << "11" << "";
        QTest::newRow("released") << "t0:8:4-8 r r" << "110" << "";
        // Fragment 1 holds the word, and Hides is asked only about fragment 0.
        QTest::newRow("a held word of another fragment hides nothing here") << "t1:8:4-8" << "1" << "";
        QTest::newRow("moving without a held word") << "m0:6" << "0" << "";
    }

    void holdsTheTypedWordUntilTheCaretLeavesIt()
    {
        QFETCH(QString, steps);
        QFETCH(QString, changed);
        QFETCH(QString, hidden);
        TQORHeldWord held;
        QString answers;
        for (const QString& step : steps.split(u' ')) {
            // Drops the step letter; parts then holds the fragment, the caret and, for a typed
            // step, the word range.
            const QStringList parts = step.mid(1).split(u':');
            bool change = false;
            if (step.startsWith(u't')) {
                const QStringList range = parts.at(2).split(u'-');
                std::optional<TQORTextRange> word;
                // An empty start, as in "t0:9:-", means no word at the caret; "4-8" becomes {4,
                // 4}, a length taken from the end.
                if (!range.at(0).isEmpty())
                    word = TQORTextRange{range.at(0).toInt(), range.at(1).toInt() - range.at(0).toInt()};
                change = held.Typed(parts.at(0).toInt(), parts.at(1).toInt(), word);
            } else if (step.startsWith(u'm')) {
                change = held.CaretMoved(parts.at(0).toInt(), parts.at(1).toInt());
            } else {
                // Any other step, "r", ignores its parts.
                change = held.Release();
            }
            answers += change ? u'1' : u'0';
        }
        QCOMPARE(answers, changed);
        QStringList hides;
        // Each error still hidden is written start-End, so {9, 4} reads "9-13", in the column's
        // own format.
        for (const TQORTextRange& error : {TQORTextRange{4, 4}, TQORTextRange{9, 4}})
            if (held.Hides(0, error))
                hides.append(QStringLiteral("%1-%2").arg(error.Start).arg(error.End()));
        QCOMPARE(hides.join(u' '), hidden);
    }
};

QTEST_APPLESS_MAIN(tst_HeldWord)
#include "tst_heldword.moc"
