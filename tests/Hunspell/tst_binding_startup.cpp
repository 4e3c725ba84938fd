#include "PackageCopy.h"

#include <QtTest>

// Which engine the package's start-up loads. Each case lays out a copy of the package with the
// probe beside it, engines in the package's folder and in a folder on LD_LIBRARY_PATH, and
// optionally preloads a dlopen interposer, then asks the probe what start-up made of it.
class tst_BindingStartup : public QObject
{
    Q_OBJECT

    static PackageCopy::ProbeRun run(const QString& AProbe, const QString& ALibraryPath, bool AInterpose)
    {
        const QString unset;
        const PackageCopy::ProbeRun result = PackageCopy::RunProbe(
            AProbe, {},
            {{QStringLiteral("LD_LIBRARY_PATH"), ALibraryPath.isEmpty() ? unset : ALibraryPath},
             {QStringLiteral("LD_PRELOAD"), AInterpose ? QStringLiteral(INTERPOSER) : unset},
             {QStringLiteral("QT_LOGGING_RULES"), unset}});
        if (result.exitCode != 0)
            qWarning() << "probe failed:" << result.err;
        return result;
    }

private slots:
    void engineChoice_data()
    {
        QTest::addColumn<QString>("beside");    // engine beside the package; empty: none
        QTest::addColumn<QString>("onPath");    // engine in a folder on LD_LIBRARY_PATH; empty: none
        QTest::addColumn<bool>("interpose");    // a preloaded dlopen hides the package's RUNPATH
        QTest::addColumn<QString>("loaded");    // "package", "path" or "" for none
        QTest::addColumn<QString>("error");     // %P the package folder, %L the path folder

        const QString complete = QStringLiteral(FAKE_ENGINE_COMPLETE);
        const QString incomplete = QStringLiteral(FAKE_ENGINE_NOGENERATE);
        const QString notFound = QStringLiteral("libqorhunspell.so: cannot open shared object file: No such file or directory");
        const QString lacksGenerate = QStringLiteral("/libqorhunspell.so: undefined symbol: HunspellGenerate");

        QTest::newRow("beside the package") << complete << QString() << false << "package" << "";
        QTest::newRow("nowhere") << QString() << QString() << false << "" << notFound;
        QTest::newRow("path first") << complete << complete << false << "path" << "";
        // Found by the bare name: the complete engine beside the package is not tried.
        QTest::newRow("incomplete on the path") << complete << incomplete << false << "" << "%L" + lacksGenerate;
        QTest::newRow("incomplete beside the package") << incomplete << QString() << false << "" << "%P" + lacksGenerate;
        QTest::newRow("interposed, beside the package") << complete << QString() << true << "package" << "";
        QTest::newRow("interposed, incomplete beside") << incomplete << QString() << true << "" << "%P" + lacksGenerate;
        QTest::newRow("interposed, nowhere") << QString() << QString() << true << "" << notFound;
    }
    void engineChoice()
    {
        QFETCH(QString, beside);
        QFETCH(QString, onPath);
        QFETCH(bool, interpose);
        QFETCH(QString, loaded);
        QFETCH(QString, error);

        QTemporaryDir tmp;
        const QString package = tmp.filePath(QStringLiteral("package"));
        const QString path = tmp.filePath(QStringLiteral("path"));
        PackageCopy::PlaceLibrary(package);
        const QString probe = package + QStringLiteral("/binding_probe");
        QVERIFY(QFile::copy(QStringLiteral(PROBE), probe));
        PackageCopy::PlaceEngine(beside, package);
        PackageCopy::PlaceEngine(onPath, path);
        if (QTest::currentTestFailed())
            return;

        const PackageCopy::ProbeRun result = run(probe, onPath.isEmpty() ? QString() : path, interpose);
        QCOMPARE(result.Value(QStringLiteral("supported")), loaded.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
        const QString expectedEngine = loaded.isEmpty() ? QString()
                                       : (loaded == QLatin1String("path") ? path : package) + QLatin1Char('/') + PackageCopy::KEngineName;
        QCOMPARE(result.Value(QStringLiteral("engine")), expectedEngine);
        QCOMPARE(result.Value(QStringLiteral("error")), QString(error).replace(QStringLiteral("%P"), package).replace(QStringLiteral("%L"), path));
    }
};

QTEST_GUILESS_MAIN(tst_BindingStartup)
#include "tst_binding_startup.moc"
