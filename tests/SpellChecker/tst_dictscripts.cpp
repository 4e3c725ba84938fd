/*
 * Tests the two script detectors. ScriptsOfLocale maps a locale tag to the scripts it is written
 * in, and ScriptsOfWordList reads a Hunspell affix file and word list to find the scripts their
 * words use. Results are turned into lists of int so the data rows can state them and QCOMPARE can
 * compare them.
 */
#include "SpellChecker/DictionaryScripts.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

class tst_DictScripts : public QObject
{
    Q_OBJECT

private slots:
    void ofLocale_data()
    {
        QTest::addColumn<QString>("tag");
        // Held as int because the data column is a QList<int>; the test loops convert each script
        // back.
        QTest::addColumn<QList<int>>("scripts"); // QChar::Script

        QTest::newRow("english") << "en-US" << QList<int>{QChar::Script_Latin};
        QTest::newRow("underscore") << "de_DE" << QList<int>{QChar::Script_Latin};
        QTest::newRow("bare language") << "ru" << QList<int>{QChar::Script_Cyrillic};
        QTest::newRow("hebrew") << "he-IL" << QList<int>{QChar::Script_Hebrew};
        QTest::newRow("arabic") << "ar" << QList<int>{QChar::Script_Arabic};
        QTest::newRow("greek") << "el-GR" << QList<int>{QChar::Script_Greek};
        QTest::newRow("devanagari") << "hi-IN" << QList<int>{QChar::Script_Devanagari};
        // Plain "sr" gives Cyrillic while "sr-Latn" gives Latin, so a script subtag overrides the
        // language's default.
        QTest::newRow("serbian in its default script") << "sr" << QList<int>{QChar::Script_Cyrillic};
        QTest::newRow("serbian in latin letters") << "sr-Latn" << QList<int>{QChar::Script_Latin};
        // Neither an unknown language nor an empty tag yields a script.
        QTest::newRow("unknown language") << "xx" << QList<int>{};
        QTest::newRow("empty") << "" << QList<int>{};
    }

    void ofLocale()
    {
        QFETCH(QString, tag);
        QFETCH(QList<int>, scripts);
        QList<int> found;
        for (const QChar::Script script : ScriptsOfLocale(tag))
            found.append(script);
        QCOMPARE(found, scripts);
    }

    void ofWordList_data()
    {
        QTest::addColumn<QByteArray>("affix");
        QTest::addColumn<QByteArray>("words");
        QTest::addColumn<QList<int>>("scripts"); // QChar::Script

        // The first line is the word count, as in a Hunspell word list.
        QTest::newRow("utf-8") << QByteArray("SET UTF-8\n") << u"2\nдом\nшкола\n"_s.toUtf8()
                               << QList<int>{QChar::Script_Cyrillic};
        // Flags and morphological fields may be written in ASCII letters: they are no words.
        QTest::newRow("flags and fields are not words") << QByteArray("SET UTF-8\nFLAG long\n")
                                                        << u"2\nшкола/AaBb\tpo:noun st:школа\nдом/XY\n"_s.toUtf8()
                                                        << QList<int>{QChar::Script_Cyrillic};
        // Latin is expected before Hebrew although the Hebrew words come first, so the result does
        // not follow the order in which words appear.
        QTest::newRow("two scripts") << QByteArray("SET UTF-8\n") << u"3\nשלום\nword\nבית\n"_s.toUtf8()
                                     << QList<int>{QChar::Script_Latin, QChar::Script_Hebrew};
        // Forty Cyrillic words and one Latin word: the Latin share is expected to be too small to
        // count.
        QByteArray many = "41\n";
        for (int i = 0; i < 40; ++i)
            many += u"слово\n"_s.toUtf8();
        many += "ok\n";
        QTest::newRow("a few words of another script do not count") << QByteArray("SET UTF-8\n") << many
                                                                    << QList<int>{QChar::Script_Cyrillic};
        // Without a SET line the bytes above 0x7f are expected to be read as Latin-1 letters.
        QTest::newRow("latin-1 without SET") << QByteArray("TRY abc\n") << QByteArray("2\ncaf\xe9\nna\xefve\n")
                                             << QList<int>{QChar::Script_Latin};
        // The encoding as Hunspell spells it, on a line that ends in CRLF.
        QTest::newRow("latin-1 as Hunspell spells it") << QByteArray("SET ISO8859-1\r\n") << QByteArray("1\n\xe9t\xe9\n")
                                                       << QList<int>{QChar::Script_Latin};
        // An encoding that cannot be read gives no scripts, even though the word itself is plain
        // ASCII.
        QTest::newRow("an encoding that cannot be read") << QByteArray("SET NOT-AN-ENCODING\n") << QByteArray("1\nword\n")
                                                         << QList<int>{};
        QTest::newRow("no words") << QByteArray("SET UTF-8\n") << QByteArray("0\n") << QList<int>{};
        QTest::newRow("empty") << QByteArray() << QByteArray() << QList<int>{};
        // The count of 9000 is larger than the number of lines present, and the list is cut just
        // past 64 KiB, so only a sample from its start is expected to be read.
        QByteArray greek = "9000\n";
        while (greek.size() < 70 * 1024)
            greek += u"λόγος\n"_s.toUtf8();
        QTest::newRow("a long list is sampled from its start") << QByteArray("SET UTF-8\n") << greek.left(64 * 1024 + 3)
                                                << QList<int>{QChar::Script_Greek};
    }

    void ofWordList()
    {
        QFETCH(QByteArray, affix);
        QFETCH(QByteArray, words);
        QFETCH(QList<int>, scripts);
        QList<int> found;
        for (const QChar::Script script : ScriptsOfWordList(affix, words))
            found.append(script);
        QCOMPARE(found, scripts);
    }
};

QTEST_GUILESS_MAIN(tst_DictScripts)
#include "tst_dictscripts.moc"
