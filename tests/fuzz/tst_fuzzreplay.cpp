// Replays the kept inputs of one fuzz harness (named by the environment's QOR_FUZZ_HARNESS, so
// that one compiled body serves every harness's executable): the regressions, each of which
// crashed the harness once, and the committed seeds. A row per file, so a failure names it.
// QOR_FUZZ_REPLAY may name a further file or folder to replay, such as a fuzzer's new artifact.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize);

class tst_FuzzReplay : public QObject
{
    Q_OBJECT

private slots:
    void replay_data();
    void replay();
};

namespace {

void AddRows(const QString& APath, const QString& ATagPrefix)
{
    const QFileInfo info(APath);
    if (info.isFile()) {
        QTest::newRow(qPrintable(ATagPrefix + info.fileName())) << info.filePath();
        return;
    }
    const QDir folder(APath);
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
        QTest::newRow(qPrintable(ATagPrefix + file.fileName())) << file.filePath();
}

} // namespace

void tst_FuzzReplay::replay_data()
{
    QTest::addColumn<QString>("path");
    const QString root = QStringLiteral(QOR_FUZZ_DIR);
    const QString harness = qEnvironmentVariable("QOR_FUZZ_HARNESS");
    QVERIFY2(!harness.isEmpty(), "QOR_FUZZ_HARNESS names no harness");
    AddRows(root + QStringLiteral("/regressions/") + harness, QStringLiteral("regressions/"));
    AddRows(root + QStringLiteral("/seeds/") + harness, QStringLiteral("seeds/"));
    const QString extra = qEnvironmentVariable("QOR_FUZZ_REPLAY");
    if (!extra.isEmpty())
        AddRows(extra, QStringLiteral("extra/"));
}

// The input is copied to a buffer of exactly its size, as libFuzzer hands it over, so that a
// read past its end shows under the sanitizers.
void tst_FuzzReplay::replay()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    const QByteArray bytes = file.readAll();
    const auto data = std::make_unique<uint8_t[]>(size_t(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), data.get());
    QCOMPARE(LLVMFuzzerTestOneInput(data.get(), size_t(bytes.size())), 0);
}

QTEST_GUILESS_MAIN(tst_FuzzReplay)
#include "tst_fuzzreplay.moc"
