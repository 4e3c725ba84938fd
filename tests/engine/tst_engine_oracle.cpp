// The engine must judge words as Hunspell's own command-line tool does with the same dictionary.
#include "EngineTestSupport.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTest>

using namespace enginetest;

// Asks the hunspell command-line tool once, in initTestCase, which words it rejects, then checks
// the engine's verdict on each word against that set.
class tst_EngineOracle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void agreesWithHunspellTool_data();
    void agreesWithHunspellTool();

private:
    SpellPtr FHandle;
    // Filled from the tool's output. A word absent from this set counts as correct for the tool.
    QSet<QString> FRejectedByTool;
};

namespace {

const QString dictionaryBase = QStringLiteral("/usr/share/hunspell/en_US");

// Correct and misspelled pairs, case variants, accented letters and apostrophes. The same list
// feeds both the tool and the data rows, so both judge the same words.
const char* const words[] = {
    "hello", "Hello", "HELLO", "helo", "Paris", "paris", "color", "colour", "receive", "recieve",
    "accommodate", "acommodate", "xyzzy", "walked", "walkd", "books", "bookss", "unhappiness",
    "USA", "usa", "teh", "the", "McDonald", "mcdonald", "naive", "naïve", "café", "résumé",
    "don't", "dont", "it's", "supercalifragilistic", "internationalization", "Internationalisation",
    "zoology", "zoologyy", "Wednesday", "wednesday", "February", "Febuary",
};

} // namespace

void tst_EngineOracle::initTestCase()
{
    // findExecutable returns an empty string when no hunspell is on the search path.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("hunspell"));
    QFile affix(dictionaryBase + QStringLiteral(".aff"));
    QFile dic(dictionaryBase + QStringLiteral(".dic"));
    // Missing the tool or either file skips every test, because initTestCase skips.
    if (tool.isEmpty() || !affix.open(QIODevice::ReadOnly) || !dic.open(QIODevice::ReadOnly))
        QSKIP("needs the hunspell tool and /usr/share/hunspell/en_US.{aff,dic}");

    FHandle = openSpell(affix.readAll(), dic.readAll());
    QVERIFY(FHandle);

    // One word per line; "-l" lists the words that the tool finds wrong.
    QProcess process;
    // The tool reads the same dictionary base as the engine, takes UTF-8 input to match the words'
    // encoding, and with -l prints only rejected words.
    process.start(tool, {QStringLiteral("-d"), dictionaryBase, QStringLiteral("-i"), QStringLiteral("UTF-8"),
                         QStringLiteral("-l")});
    QVERIFY(process.waitForStarted());
    for (const char* word : words)
        process.write(QByteArray(word) + '\n');
    // Closing stdin lets the tool see end of input and exit; without it, waitForFinished would
    // wait until it timed out.
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitCode(), 0);
    // Each non-empty output line is one rejected word. The trailing newline produces an empty last
    // piece, which is skipped.
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty())
            FRejectedByTool.insert(QString::fromUtf8(line));
    }
    // The list contains clear misspellings, so an empty result means the tool did not really check
    // anything.
    QVERIFY2(!FRejectedByTool.isEmpty(), "the tool rejected no word; was the dictionary found?");
}

void tst_EngineOracle::agreesWithHunspellTool_data()
{
    QTest::addColumn<QString>("word");
    for (const char* word : words)
        QTest::newRow(word) << QString::fromUtf8(word);
}

void tst_EngineOracle::agreesWithHunspellTool()
{
    QFETCH(QString, word);
    const bool correctForTool = !FRejectedByTool.contains(word);
    // A nonzero result from HunspellSpell means correct, so both sides are reduced to booleans
    // before comparing.
    QCOMPARE(HunspellSpell(FHandle.get(), text(word)) != 0, correctForTool);
}

QTEST_GUILESS_MAIN(tst_EngineOracle)
#include "tst_engine_oracle.moc"
