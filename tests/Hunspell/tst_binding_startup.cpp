#include <QtTest>

// Which engine the package's start-up loads. Each case lays out a copy of the package with the
// probe beside it, engines in the package's folder and in a folder on LD_LIBRARY_PATH, and
// optionally preloads a dlopen interposer, then asks the probe what start-up made of it.
class tst_BindingStartup : public QObject
{
    Q_OBJECT

    struct Probe
    {
        QString supported;
        QString engine;
        QString error;
    };

    static void place(const QString& AEngine, const QString& AFolder)
    {
        if (AEngine.isEmpty())
            return;
        QVERIFY(QDir().mkpath(AFolder));
        QVERIFY(QFile::copy(AEngine, AFolder + QStringLiteral("/libqorhunspell.so")));
    }

    static Probe run(const QString& AProbe, const QString& ALibraryPath, bool AInterpose)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("LD_LIBRARY_PATH"));
        env.remove(QStringLiteral("LD_PRELOAD"));
        env.remove(QStringLiteral("QT_LOGGING_RULES"));
        if (!ALibraryPath.isEmpty())
            env.insert(QStringLiteral("LD_LIBRARY_PATH"), ALibraryPath);
        if (AInterpose)
            env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(INTERPOSER));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(AProbe, {});
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            qWarning() << "probe failed:" << p.readAllStandardError();
        Probe result;
        for (const QString& line : QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            const QString key = line.left(eq);
            const QString value = line.mid(eq + 1);
            if (key == QLatin1String("supported"))
                result.supported = value;
            else if (key == QLatin1String("engine"))
                result.engine = value;
            else if (key == QLatin1String("error"))
                result.error = value;
        }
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
        QVERIFY(QDir().mkpath(package));
        QVERIFY(QFile::copy(QStringLiteral(PACKAGE_LIBRARY), package + QStringLiteral("/" PACKAGE_SONAME)));
        const QString probe = package + QStringLiteral("/binding_probe");
        QVERIFY(QFile::copy(QStringLiteral(PROBE), probe));
        place(beside, package);
        place(onPath, path);

        const Probe result = run(probe, onPath.isEmpty() ? QString() : path, interpose);
        QCOMPARE(result.supported, loaded.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
        const QString expectedEngine = loaded.isEmpty() ? QString()
                                       : (loaded == QLatin1String("path") ? path : package) + QStringLiteral("/libqorhunspell.so");
        QCOMPARE(result.engine, expectedEngine);
        QCOMPARE(result.error, QString(error).replace(QStringLiteral("%P"), package).replace(QStringLiteral("%L"), path));
    }
};

QTEST_GUILESS_MAIN(tst_BindingStartup)
#include "tst_binding_startup.moc"
