/*
 * Tests how TQORNHunspell binds an engine library it is given by name. A missing library, or one
 * lacking an entry point, leaves the binding unsupported, keeps the dynamic loader's message as
 * the load error and makes Get raise EQORNHunspell. A complete library yields one binding object,
 * which later start-ups keep until Finalize drops it.
 */
#include "Hunspell/EQORNHunspell.h"
#include "Hunspell/TQORNHunspell.h"

#include <QtTest>

// The binding is process-wide: each case finalizes it and loads the library it needs.
class tst_Binding : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each case, so a binding loaded by one case never reaches the next.
    void cleanup() { TQORNHunspell::Finalize(); }

    void unusableLibraryIsNotSupported_data()
    {
        QTest::addColumn<QByteArray>("library");
        QTest::addColumn<QString>("loadError");
        // The expected load error is the dynamic loader's message, beginning with the name as it
        // was passed.
        QTest::newRow("missing") << QByteArray("libqor-no-such-engine.so")
                                 << "libqor-no-such-engine.so: cannot open shared object file: No such file or directory";
        QTest::newRow("lacks HunspellGenerate") << QByteArray(FAKE_ENGINE_NOGENERATE)
                                                << FAKE_ENGINE_NOGENERATE ": undefined symbol: HunspellGenerate";
    }
    void unusableLibraryIsNotSupported()
    {
        QFETCH(QByteArray, library);
        QFETCH(QString, loadError);
        // Finalized here as well, since cleanup runs only after a case and not before the first
        // one.
        TQORNHunspell::Finalize();
        TQORNHunspell::InitializeFrom(library);
        QVERIFY(!TQORNHunspell::IsSupported());
        QCOMPARE(TQORNHunspell::GetLoadError(), loadError);
        try {
            TQORNHunspell::Get();
            QFAIL("Get() must raise without a usable library");
        } catch (const EQORNHunspell& e) {
            // Whatever the load error was, Get raises with this one fixed message.
            QCOMPARE(e.Message(), QStringLiteral("Hunspell dll not found"));
        }
    }

    void completeLibraryGivesOneBinding()
    {
        TQORNHunspell::Finalize();
        TQORNHunspell::InitializeFrom(FAKE_ENGINE_COMPLETE);
        QVERIFY(TQORNHunspell::IsSupported());
        TQORNHunspell* binding = TQORNHunspell::Get();
        QCOMPARE(TQORNHunspell::Get(), binding);
        // The first entry point, the one left out of the incomplete build, and the last are all
        // bound.
        QVERIFY(binding->HunspellInit && binding->HunspellGenerate && binding->HyphenHyphenate);
        QCOMPARE(TQORNHunspell::GetLoadError(), QString());

        // A second start-up keeps the loaded binding.
        TQORNHunspell::InitializeFrom("libqor-no-such-engine.so");
        QCOMPARE(TQORNHunspell::Get(), binding);

        // Finalize drops the binding: IsSupported turns false and Get raises again.
        TQORNHunspell::Finalize();
        QVERIFY(!TQORNHunspell::IsSupported());
        QVERIFY_THROWS_EXCEPTION(EQORNHunspell, TQORNHunspell::Get());
    }

    // A failed load leaves its cause until a load succeeds or the binding is finalized.
    void loadErrorLastsUntilSuccessOrFinalize()
    {
        TQORNHunspell::Finalize();
        TQORNHunspell::InitializeFrom(FAKE_ENGINE_NOGENERATE);
        QVERIFY(!TQORNHunspell::GetLoadError().isEmpty());
        TQORNHunspell::InitializeFrom(FAKE_ENGINE_COMPLETE);
        QVERIFY(TQORNHunspell::IsSupported());
        QCOMPARE(TQORNHunspell::GetLoadError(), QString());

        TQORNHunspell::Finalize();
        TQORNHunspell::InitializeFrom("libqor-no-such-engine.so");
        QVERIFY(!TQORNHunspell::GetLoadError().isEmpty());
        TQORNHunspell::Finalize();
        QCOMPARE(TQORNHunspell::GetLoadError(), QString());
    }

    void dllName() { QCOMPARE(TQORNHunspell::GetDllName(), QStringLiteral("libqorhunspell.so")); }
};

QTEST_GUILESS_MAIN(tst_Binding)
#include "tst_binding.moc"
