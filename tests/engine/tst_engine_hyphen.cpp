// Hyphenation through the engine's C interface: Hyphen sees the word lower-cased in the pattern
// file's charset; the record shows breaks in the original word, counted in UTF-16 units.
#include "EngineTestSupport.h"

#include <QFile>
#include <QTest>

using namespace enginetest;

// Shared fixture for the hyphenation tests: two handles opened from the same German pattern data,
// one in UTF-8 and one in ISO8859-1, so that each data row can run against either charset.
class tst_EngineHyphen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before any test function; if either handle fails to open, the test functions that
    // depend on it are not run.
    void initTestCase();

    void hyphenate_data();
    void hyphenate();
    void nonStandardBreak_data();
    void nonStandardBreak();
    void nullAndEmptyWord();
    void systemPatternFile_data();
    void systemPatternFile();
    void recordsOfOneHandleSurviveCallsOnOthers();

private:
    // Maps a row's charset name to a handle. Any name other than exactly "UTF-8" gets the
    // ISO8859-1 handle, so data rows must spell the two charsets the same way the fixture does.
    void* patterns(const QString& charset) const;

    // Opened once in initTestCase and used by every row whose charset is "UTF-8".
    HyphenPtr FUtf8;
    // Opened once in initTestCase and used by every row whose charset is not "UTF-8".
    HyphenPtr FLatin1;
};

void tst_EngineHyphen::initTestCase()
{
    // Both handles come from the same pattern text, written in different charsets, so the same
    // expected results apply to both.
    FUtf8 = openHyphen(germanPatterns(QStringLiteral("UTF-8")));
    FLatin1 = openHyphen(germanPatterns(QStringLiteral("ISO8859-1")));
    QVERIFY(FUtf8);
    QVERIFY(FLatin1);
}

void* tst_EngineHyphen::patterns(const QString& charset) const
{
    return charset == QLatin1String("UTF-8") ? FUtf8.get() : FLatin1.get();
}

void tst_EngineHyphen::hyphenate_data()
{
    QTest::addColumn<QString>("charset");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("hyphWord");
    QTest::addColumn<QList<int>>("breaks");

    // breaks lists, in UTF-16 units, the index of the last unit before each break. For "Ba=na=ne"
    // the units are B0 a1 n2 a3 n4 e5, so the breaks come after 1 and 3, which gives {1, 3}.
    const struct
    {
        const char* word;
        const char* hyphWord;
        QList<int> breaks;
    } rows[] = {
        {"Müller", "Mü=ller", {1}},
        {"MÜLLER", "MÜ=LLER", {1}}, // patterns are lower case
        {"Banane", "Ba=na=ne", {1, 3}},
        {"Straße", "Stra=ße", {3}},
        {"Haus", "Haus", {}},
        {"Schiffahrt", "Schiff=fahrt", {4}},
        {"SCHIFFAHRT", "SCHIFF=FAHRT", {4}},
        {"Mööve", "Möö=öve", {1}},
    };
    // Each row is added once per charset. The row name joins charset and word, so the names stay
    // unique.
    for (const QString& charset : {QStringLiteral("UTF-8"), QStringLiteral("ISO8859-1")}) {
        for (const auto& row : rows) {
            QTest::addRow("%s %s", qPrintable(charset), row.word)
                << charset << QString::fromUtf8(row.word) << QString::fromUtf8(row.hyphWord) << row.breaks;
        }
    }
    // A character outside the BMP takes two units; the points after it move by one.
    QTest::newRow("UTF-8 emoji first") << "UTF-8" << "😀Müller" << "😀Mü=ller" << QList<int>{3};
    // Units: B0 a1, then the emoji at 2 and 3, n4 a5. The break after "Ba😀na" therefore lands on 5
    // instead of 3.
    QTest::newRow("UTF-8 emoji inside") << "UTF-8" << "Ba😀nane" << "Ba😀na=ne" << QList<int>{5};
    // A word the charset cannot spell is not hyphenated.
    QTest::newRow("ISO8859-1 unrepresentable") << "ISO8859-1" << "Bananę" << "Bananę" << QList<int>{};
}

// Runs one row: it hyphenates the word with the handle for the row's charset, then checks the
// marked word and the break positions.
void tst_EngineHyphen::hyphenate()
{
    QFETCH(QString, charset);
    QFETCH(QString, word);
    QFETCH(QString, hyphWord);
    QFETCH(QList<int>, breaks);

    // The record stays valid only until this handle's next call, so every check below reads it
    // before any other call is made on the same handle.
    const THyphen* result = HyphenHyphenate(patterns(charset), text(word));
    QVERIFY(result);
    QCOMPARE(fromText(result->HyphWord), hyphWord);
    // HyphPoints must exist even when the word has no break, as in "Haus".
    QVERIFY(result->HyphPoints);
    // Passing the word's UTF-16 length means the positions are checked in the same units as the
    // row's breaks column.
    QCOMPARE(breakUnits(result, word.size()), breaks);
}

void tst_EngineHyphen::nonStandardBreak_data()
{
    QTest::addColumn<QString>("charset");
    QTest::addColumn<QString>("word");
    // unit is the UTF-16 index whose entry carries the replacement. Every other index must hold an
    // empty replacement and zero pos and cut.
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("cut");

    // "ff" (units 4-5) becomes "ff=f": the change starts 1 unit before the break and replaces 2.
    QTest::newRow("UTF-8 Schiffahrt") << "UTF-8" << "Schiffahrt" << 4 << "ff=f" << 1 << 2;
    QTest::newRow("ISO8859-1 Schiffahrt") << "ISO8859-1" << "Schiffahrt" << 4 << "ff=f" << 1 << 2;
    // Two-byte letters in UTF-8: Hyphen's positions count characters, not bytes.
    QTest::newRow("UTF-8 Mööve") << "UTF-8" << "Mööve" << 1 << "öö=ö" << 1 << 2;
    QTest::newRow("ISO8859-1 Mööve") << "ISO8859-1" << "Mööve" << 1 << "öö=ö" << 1 << 2;
    // The emoji takes units 0 and 1, so the ö break moves from unit 1 to unit 3. pos and cut stay
    // at 1 and 2 because they count characters.
    QTest::newRow("UTF-8 emoji Mööve") << "UTF-8" << "😀Mööve" << 3 << "öö=ö" << 1 << 2;
}

void tst_EngineHyphen::nonStandardBreak()
{
    QFETCH(QString, charset);
    QFETCH(QString, word);
    QFETCH(int, unit);
    QFETCH(QString, replacement);
    QFETCH(int, pos);
    QFETCH(int, cut);

    const THyphen* result = HyphenHyphenate(patterns(charset), text(word));
    // When a word has a non-standard break, all three arrays must be present.
    QVERIFY(result->RepData && result->PosData && result->CutData);
    // Checks every UTF-16 unit of the word, so each array must have at least word.size() entries.
    for (int i = 0; i < word.size(); ++i) {
        QCOMPARE(fromText(result->RepData[i]), i == unit ? replacement : QString());
        QCOMPARE(result->PosData[i], i == unit ? pos : 0);
        QCOMPARE(result->CutData[i], i == unit ? cut : 0);
    }

    // Standard breaks carry no replacement data.
    const THyphen* standard = HyphenHyphenate(patterns(charset), u"Müller");
    // This second call on the same handle ends the first record, which has already been fully
    // checked. A word with only standard breaks leaves all three arrays null.
    QVERIFY(!standard->RepData && !standard->PosData && !standard->CutData);
}

void tst_EngineHyphen::nullAndEmptyWord()
{
    // A null pointer and an empty string must both give a full record: a non-null empty word,
    // non-null points and no replacement data.
    for (const char16_t* word : {static_cast<const char16_t*>(nullptr), u""}) {
        const THyphen* result = HyphenHyphenate(FUtf8.get(), word);
        QVERIFY(result && result->HyphWord && result->HyphPoints);
        QCOMPARE(fromText(result->HyphWord), QString(""));
        QVERIFY(!result->RepData);
    }
}

void tst_EngineHyphen::systemPatternFile_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("hyphWord");

    // Lower-case patterns still apply to capitalised words, and the output keeps the input's case.
    QTest::newRow("hyphenation") << "hyphenation" << "hy=phen=ation";
    QTest::newRow("Hyphenation") << "Hyphenation" << "Hy=phen=ation";
    QTest::newRow("COMPUTER") << "COMPUTER" << "COM=PUTER"; // RIGHTHYPHENMIN 3
}

// A real pattern file passes the engine's checks and hyphenates as expected.
void tst_EngineHyphen::systemPatternFile()
{
    QFETCH(QString, word);
    QFETCH(QString, hyphWord);

    // A fixed system path. When the file cannot be opened, the test is skipped rather than failed.
    QFile file(QStringLiteral("/usr/share/hyphen/hyph_en_US.dic"));
    if (!file.open(QIODevice::ReadOnly))
        QSKIP("needs /usr/share/hyphen/hyph_en_US.dic");
    const HyphenPtr handle = openHyphen(file.readAll());
    QVERIFY(handle);
    // The record is read at once, before any further call on this handle.
    QCOMPARE(fromText(HyphenHyphenate(handle.get(), text(word))->HyphWord), hyphWord);
}

// A record belongs to the handle that filled it and lasts until that handle's next call.
void tst_EngineHyphen::recordsOfOneHandleSurviveCallsOnOthers()
{
    // A second handle on the same UTF-8 patterns as FUtf8, plus a spelling handle, so that calls
    // on them can be checked for leaving FUtf8's record alone.
    const HyphenPtr other = openHyphen(germanPatterns(QStringLiteral("UTF-8")));
    const SpellPtr spelling = openGerman(QStringLiteral("UTF-8"));

    // first and second come from different handles. The next two calls go to two further handles
    // before either record is read.
    const THyphen* first = HyphenHyphenate(FUtf8.get(), u"Schiffahrt");
    const THyphen* second = HyphenHyphenate(FLatin1.get(), u"Müller");
    HyphenHyphenate(other.get(), u"Banane");
    HunspellSuggest(spelling.get(), u"Mülller");

    // first still shows its non-standard break at unit 4, as it did before the other calls.
    QCOMPARE(fromText(first->HyphWord), QStringLiteral("Schiff=fahrt"));
    QCOMPARE(fromText(first->RepData[4]), QStringLiteral("ff=f"));
    QCOMPARE(fromText(second->HyphWord), QStringLiteral("Mü=ller"));
    // "Müller" has 6 UTF-16 units, with the break after unit 1.
    QCOMPARE(breakUnits(second, 6), QList<int>{1});
}

QTEST_GUILESS_MAIN(tst_EngineHyphen)
#include "tst_engine_hyphen.moc"
