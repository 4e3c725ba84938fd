/*
 * Checks the setup utilities through a probe program run as a separate process, so each case
 * controls the library folder and configuration folders the probe sees. layOut places the library,
 * and places the engine only when asked to, under a deep temporary path. run starts the probe with
 * that folder as LD_LIBRARY_PATH, the temporary xdg folder as XDG_CONFIG_DIRS and an empty
 * DISPLAY, then reads its reported values, output and exit code. The cases cover the support flag,
 * how the engine check ends the process, and the order in which a dictionaries folder is chosen.
 */
#include "PackageCopy.h"

#include <QtTest>

// Each case lays out a package copy at <tmp>/a/b/c/d/lib, with or without an engine beside it,
// and asks a probe process what the setup utilities report there.
class tst_DemoUtils : public QObject
{
    Q_OBJECT

    using Probe = PackageCopy::ProbeRun;

    QString libDir(const QTemporaryDir& tmp) const { return tmp.filePath(QStringLiteral("a/b/c/d/lib")); }

    void layOut(const QTemporaryDir& tmp, bool withEngine)
    {
        PackageCopy::PlaceLibrary(libDir(tmp));
        PackageCopy::PlaceEngine(withEngine ? QStringLiteral(FAKE_ENGINE) : QString(), libDir(tmp));
    }

    Probe run(const QTemporaryDir& tmp, const QString& mode)
    {
        return PackageCopy::RunProbe(QStringLiteral(PROBE), {mode},
                                     {{QStringLiteral("LD_LIBRARY_PATH"), libDir(tmp)},
                                      {QStringLiteral("XDG_CONFIG_DIRS"), tmp.filePath(QStringLiteral("xdg"))},
                                      {QStringLiteral("DISPLAY"), QString()}});
    }

private slots:
    void missingEngineEndsWithMessage()
    {
        QTemporaryDir tmp;
        layOut(tmp, false);
        // "facts" mode prints the support flag, the application folder and the dictionaries
        // folder.
        const Probe facts = run(tmp, QStringLiteral("facts"));
        QCOMPARE(facts.Value(QStringLiteral("supported")), QStringLiteral("0"));
        QCOMPARE(facts.Value(QStringLiteral("appdir")), libDir(tmp));

        const Probe check = run(tmp, QStringLiteral("checkdll"));
        // Exit code 0 without "returned" shows that CheckDLL ended the process itself instead of
        // returning to the probe's main, which would exit with 3.
        QCOMPARE(check.exitCode, 0);
        QVERIFY(!check.out.contains(QStringLiteral("returned")));
        QCOMPARE(check.err.trimmed(), QStringLiteral("libqorhunspell.so not found. Please copy dll from your QOR installation folders."));
    }

    void presentEngineLetsCheckReturn()
    {
        QTemporaryDir tmp;
        layOut(tmp, true);
        QCOMPARE(run(tmp, QStringLiteral("facts")).Value(QStringLiteral("supported")), QStringLiteral("1"));
        const Probe check = run(tmp, QStringLiteral("checkdll"));
        // Exit code 3 and "returned" show that CheckDLL returned to main.
        QCOMPARE(check.exitCode, 3);
        QVERIFY(check.out.contains(QStringLiteral("returned")));
        QVERIFY(check.err.isEmpty());
    }

    void defaultDictsFolder_data()
    {
        QTest::addColumn<QStringList>("folders");   // created below the temporary folder
        QTest::addColumn<bool>("recordRoot");       // record <tmp>/root as installation folder
        QTest::addColumn<QString>("expected");      // relative to the temporary folder; "" = the lib folder

        const QString beside = QStringLiteral("a/b/c/d/lib/dictionaries");
        const QString fourUp = QStringLiteral("a/dictionaries");
        const QString installed = QStringLiteral("root/dictionaries");
        // The folder beside the library wins over the one four levels up, which wins over the
        // recorded installation folder; when none of them exists, the library folder itself is
        // reported.
        QTest::newRow("beside wins") << QStringList{beside, fourUp, installed} << true << beside;
        // The four-levels-up folder is expected exactly as written here, with its ".." segments,
        // not as a cleaned path.
        QTest::newRow("four levels up") << QStringList{fourUp, installed} << true
                                        << QStringLiteral("a/b/c/d/lib/../../../../dictionaries");
        QTest::newRow("installation folder") << QStringList{installed} << true << installed;
        QTest::newRow("installation without dictionaries") << QStringList{QStringLiteral("root")} << true << QString();
        QTest::newRow("nothing") << QStringList{} << false << QString();
        // The configuration path is created as a folder, so it cannot be read as a file and the
        // result falls back to the library folder.
        QTest::newRow("record unreadable") << QStringList{QStringLiteral("xdg/SOFTWARE/Quorvane.ini")} << false << QString();
    }
    void defaultDictsFolder()
    {
        QFETCH(QStringList, folders);
        QFETCH(bool, recordRoot);
        QFETCH(QString, expected);
        QTemporaryDir tmp;
        layOut(tmp, false);
        for (const QString& f : folders)
            QVERIFY(QDir(tmp.path()).mkpath(f));
        if (recordRoot) {
            QVERIFY(QDir(tmp.path()).mkpath(QStringLiteral("xdg/SOFTWARE")));
            QFile ini(tmp.filePath(QStringLiteral("xdg/SOFTWARE/Quorvane.ini")));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            // Records <tmp>/root as the installation folder in the configuration file that the
            // probe finds through XDG_CONFIG_DIRS.
            ini.write("[QOR-Tools 2025]\nRootPath=" + tmp.filePath(QStringLiteral("root")).toUtf8() + "\n");
        }
        // An empty expectation stands for the library folder; any other value is resolved inside
        // the temporary folder.
        const QString want = expected.isEmpty() ? libDir(tmp) : tmp.filePath(expected);
        QCOMPARE(run(tmp, QStringLiteral("facts")).Value(QStringLiteral("dicts")), want);
    }
};

QTEST_GUILESS_MAIN(tst_DemoUtils)
#include "tst_demoutils.moc"
