// The spelling inputs kept from fuzzing (regressions and seeds) through HunspellSpell and
// HunspellSuggest, run under valgrind by CTest. Hunspell's own reads of uninitialised memory
// (its compound patterns read beyond a word) are invisible to the sanitizers, which do not see
// inside the system's library; valgrind does. Only the entry points where those faults lie are
// called, and one suggestion per input, so the run stays short.
#include "EngineTestSupport.h"
#include "FuzzParts.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace enginetest;

class tst_EngineValgrind : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replay_data();
    void replay();
};

namespace {

const QStringList defaultWords = {QStringLiteral("helo"), QStringLiteral("Hello")};
constexpr qsizetype maxWords = 4;

} // namespace

void tst_EngineValgrind::replay_data()
{
    QTest::addColumn<QString>("path");
    for (const char* folder : {"regressions/spell", "seeds/spell"}) {
        const QDir dir(QStringLiteral(QOR_FUZZ_DIR "/") + QLatin1String(folder));
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(QLatin1String(folder) + u'/' + name)) << dir.filePath(name);
    }
}

void tst_EngineValgrind::replay()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const FuzzParts input(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));

    const SpellPtr handle = openSpell(input.Part("aff"), input.Part("dic"));
    if (!handle)
        return;
    const QStringList words = input.Lines("words", maxWords, defaultWords);
    for (const QString& word : words)
        HunspellSpell(handle.get(), text(word));
    if (!words.isEmpty())
        QVERIFY(HunspellSuggest(handle.get(), text(words.first())));
}

QTEST_GUILESS_MAIN(tst_EngineValgrind)
#include "tst_engine_valgrind.moc"
