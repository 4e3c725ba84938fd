// Every dictionary installed on this machine opens: the input checks refuse only what breaks the
// engines, never a dictionary that works. Skipped where none are installed.
#include "EngineTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTest>

using namespace enginetest;

class tst_EngineInstalled : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void spelling_data();
    void spelling();
    void hyphenation_data();
    void hyphenation();
};

namespace {

// Both folders are searched for both kinds of file. The filter decides which files count.
const QStringList dictionaryFolders = {QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/hyphen")};

// The files matching filter in the dictionary folders, each once (packages link one file under
// several names), sorted.
QStringList installedFiles(const QString& filter)
{
    // Keyed by canonical path, so names that link to the same file collapse into one row.
    QSet<QString> files;
    for (const QString& folder : dictionaryFolders) {
        for (const QFileInfo& info : QDir(folder).entryInfoList({filter}, QDir::Files)) {
            // canonicalFilePath is empty for a link whose target is missing, so such names are
            // skipped.
            if (const QString path = info.canonicalFilePath(); !path.isEmpty())
                files.insert(path);
        }
    }
    // Sorting gives the rows a stable order from run to run.
    QStringList sorted(files.begin(), files.end());
    sorted.sort();
    return sorted;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    // An unreadable file yields an empty buffer, which the engine refuses, so the row fails
    // instead of being skipped.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void tst_EngineInstalled::spelling_data()
{
    QTest::addColumn<QString>("affixPath");
    QTest::addColumn<QString>("wordsPath");
    int count = 0;
    for (const QString& affix : installedFiles(QStringLiteral("*.aff"))) {
        // chopped(4) removes ".aff"; the word list must sit beside it with the same base name.
        const QString words = affix.chopped(4) + QStringLiteral(".dic");
        // An affix file with no matching word list is left out and not counted.
        if (QFileInfo::exists(words)) {
            QTest::newRow(qPrintable(QFileInfo(affix).fileName())) << affix << words;
            ++count;
        }
    }
    // Skipping in a _data function skips the whole test function.
    if (count == 0)
        QSKIP("no spelling dictionaries installed");
    qInfo("%d spelling dictionaries", count);
}

void tst_EngineInstalled::spelling()
{
    QFETCH(QString, affixPath);
    QFETCH(QString, wordsPath);

    const SpellPtr handle = openSpell(contents(affixPath), contents(wordsPath));
    // The path goes into the failure message, so a failing dictionary is named.
    QVERIFY2(handle, qPrintable(affixPath));
}

void tst_EngineInstalled::hyphenation_data()
{
    QTest::addColumn<QString>("path");
    const QStringList files = installedFiles(QStringLiteral("hyph_*.dic"));
    for (const QString& path : files)
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
    if (files.isEmpty())
        QSKIP("no hyphenation dictionaries installed");
    qInfo("%d hyphenation dictionaries", int(files.size()));
}

void tst_EngineInstalled::hyphenation()
{
    QFETCH(QString, path);

    const HyphenPtr handle = openHyphen(contents(path));
    QVERIFY2(handle, qPrintable(path));
    // One English word, one German word and one with a hyphen, so any opened file is asked to
    // handle letters it may not contain.
    for (const char16_t* word : {u"hyphenation", u"Schiffahrt", u"ab-cd"})
        QVERIFY(HyphenHyphenate(handle.get(), word)->HyphWord);
}

QTEST_GUILESS_MAIN(tst_EngineInstalled)
#include "tst_engine_installed.moc"
