#include "CliOptions.h"
#include "OxtWriter.h"
#include "WordTokenizer.h"

#include <QtTest>

// Command-line behaviour as rows: arguments, input, expected output and exit status.
class tst_QorspellTool : public QObject
{
    Q_OBJECT

    struct Result
    {
        int exitCode;
        QString out;
        QString err;
    };

    static Result run(const QStringList& AArgs, const QByteArray& AInput = QByteArray(),
                      const QProcessEnvironment& AEnv = QProcessEnvironment::systemEnvironment())
    {
        QProcess p;
        p.setProcessEnvironment(AEnv);
        p.start(QStringLiteral(QORSPELL_TOOL), AArgs);
        p.write(AInput);
        p.closeWriteChannel();
        if (!p.waitForFinished(120000))
            qFatal("qorspell did not finish");
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

    // Expected texts end with "*" where any rest is accepted.
    static void compareText(const QString& AActual, const QString& AExpected)
    {
        if (AExpected.endsWith(QLatin1Char('*')))
            QVERIFY2(AActual.startsWith(AExpected.chopped(1)), qPrintable(AActual));
        else
            QCOMPARE(AActual, AExpected);
    }

    static void writeFile(const QString& APath, const QByteArray& AData)
    {
        QFile file(APath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(AData);
    }

    QString fixture(const QString& AName) const { return tmp.filePath(AName); }

    // A copy of the package library alone in AFolder, found first: start-up finds no engine.
    static QProcessEnvironment withoutEngine(const QString& AFolder)
    {
        QFile::copy(QStringLiteral(PACKAGE_LIBRARY), AFolder + QStringLiteral("/libqorspell.so"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_LIBRARY_PATH"), AFolder);
        return env;
    }

    QTemporaryDir tmp;

private slots:
    // Data files and packages, good and bad, that the rows name as %T/<name>.
    void initTestCase()
    {
        QVERIFY(tmp.isValid());
        writeFile(fixture(QStringLiteral("xx_XX.aff")), "SET UTF-8\n");
        writeFile(fixture(QStringLiteral("xx_XX.dic")), "2\nfoo\nb\xc3\xa4r\n");
        writeFile(fixture(QStringLiteral("hyph_xx_XX.dic")), "UTF-8\n1ba\n");
        writeFile(fixture(QStringLiteral("broken.oxt")), "not a zip archive");
        QVERIFY(QDir().mkpath(fixture(QStringLiteral("empty"))));

        using namespace QorPack;
        const QByteArray affix("SET UTF-8\n");
        const QByteArray words("2\nfoo\nbar\n");
        const QByteArray patterns("UTF-8\n1ba\n");
        // A word list without its count is not a dictionary to the engine.
        TOxtPackage refused;
        refused.Dictionaries = {SpellDictionary(QStringLiteral("bad_XX"), {QStringLiteral("xx")}, QStringLiteral("bad_XX.aff"), QStringLiteral("bad_XX.dic")),
                                HyphDictionary(QStringLiteral("hyph_xx"), {QStringLiteral("xx")}, QStringLiteral("hyph_xx.dic"))};
        refused.Files = {{QStringLiteral("bad_XX.aff"), affix}, {QStringLiteral("bad_XX.dic"), "foo\nbar\n"}, {QStringLiteral("hyph_xx.dic"), patterns}};
        SaveOxt(fixture(QStringLiteral("refused.oxt")), refused);

        TOxtPackage missing;
        missing.Dictionaries = {SpellDictionary(QStringLiteral("mm"), {}, QStringLiteral("mm.aff"), QStringLiteral("mm.dic"))};
        missing.Files = {{QStringLiteral("mm.dic"), words}};
        SaveOxt(fixture(QStringLiteral("missing.oxt")), missing);

        // Zip writers refuse two entries of one name: the second is renamed in the bytes.
        TOxtPackage twice;
        twice.Dictionaries = {SpellDictionary(QStringLiteral("tt"), {}, QStringLiteral("tt.aff"), QStringLiteral("tt.dic"))};
        twice.Files = {{QStringLiteral("tt.aff"), affix}, {QStringLiteral("tt.dic"), words}, {QStringLiteral("TT.dic"), "1\nevil\n"}};
        QByteArray bytes = MakeOxt(twice);
        QCOMPARE(bytes.count("TT.dic"), 2);
        bytes.replace("TT.dic", "tt.dic");
        writeFile(fixture(QStringLiteral("twice.oxt")), bytes);
    }

    void commands_data()
    {
        QTest::addColumn<QStringList>("args");  // "%T" is the fixture folder; --package %P is added without --package or --dir
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");       // whole standard output
        QTest::addColumn<QString>("err");       // whole standard error

        const QString usage = CliOptions::Usage();
        const QByteArray none;

        QTest::newRow("clean text") << QStringList{"check"} << QByteArray("All words here are fine.\n") << 0 << "" << "";
        QTest::newRow("errors with positions")
            << QStringList{"check"} << QByteArray("fine\nThis recieve is wrong\n") << 1
            << "2:6: recieve -> receive*" << "";
        QTest::newRow("-l lists words") << QStringList{"check", "-l"} << QByteArray("teh cat recieve teh\n") << 1
                                        << "teh\nrecieve\nteh\n" << "";
        QTest::newRow("apostrophes") << QStringList{"check", "-l"} << QByteArray("don't students' it\xe2\x80\x99s\n") << 0 << "" << "";
        QTest::newRow("hyphenate") << QStringList{"hyphenate", "hyphenation"} << none << 0 << "hy=phen=ation\n" << "";
        QTest::newRow("stem") << QStringList{"stem", "checked"} << none << 0 << "checked\ncheck\n" << "";

        QTest::newRow("--help") << QStringList{"--help"} << none << 0 << usage << "";
        QTest::newRow("-h") << QStringList{"-h"} << none << 0 << usage << "";
        QTest::newRow("check --help") << QStringList{"check", "--help"} << none << 0 << usage << "";
        QTest::newRow("pack --help") << QStringList{"pack", "--help"} << none << 0 << usage << "";
        QTest::newRow("help before an unknown command") << QStringList{"--help", "frobnicate"} << none << 0 << usage << "";

        QTest::newRow("no command") << QStringList{} << none << 2 << "" << "qorspell: no command given\n" + usage;
        QTest::newRow("unknown command") << QStringList{"frobnicate"} << none << 2 << ""
                                         << "qorspell: unknown command \"frobnicate\"\n" + usage;
        QTest::newRow("missing word") << QStringList{"suggest"} << none << 2 << ""
                                      << "qorspell: wrong number of arguments for \"suggest\"\n" + usage;

        // Every package error names the package and the cause, once.
        QTest::newRow("missing package") << QStringList{"--package", "/nonexistent/x.oxt", "check"} << QByteArray("a\n") << 2 << ""
                                         << "qorspell: /nonexistent/x.oxt: Cannot open file. No such file or directory\n";
        QTest::newRow("missing folder") << QStringList{"--dir", "/nonexistent", "check"} << QByteArray("a\n") << 2 << ""
                                        << "qorspell: /nonexistent: no such folder\n";
        QTest::newRow("folder without packages") << QStringList{"--dir", "%T/empty", "list"} << none << 2 << ""
                                                 << "qorspell: %T/empty: no dictionary packages (*.oxt) in this folder\n";
        QTest::newRow("not a zip archive") << QStringList{"--package", "%T/broken.oxt", "check"} << QByteArray("a\n") << 2 << ""
                                           << "qorspell: %T/broken.oxt: Not a zip archive\n";
        QTest::newRow("two entries of one name") << QStringList{"--package", "%T/twice.oxt", "list"} << none << 2 << ""
                                                 << "qorspell: %T/twice.oxt: Ambiguous zip archive: more than one entry is named \"tt.dic\"\n";
        QTest::newRow("data file missing") << QStringList{"--package", "%T/missing.oxt", "check"} << QByteArray("a\n") << 2 << ""
                                           << "qorspell: %T/missing.oxt: Zip entry \"mm.aff\" not found\n";

        // The engine refuses the data of bad_XX: its words would all read as misspelled.
        const QString refusedWarning = QStringLiteral("qorspell: warning: Dictionary \"bad_XX\" of package \"%T/refused.oxt\" was "
                                                      "refused by the engine: its data is not a valid dictionary\n");
        const QString refusedError = QStringLiteral("qorspell: %T/refused.oxt: dictionary \"bad_XX\" was refused by the engine\n");
        QTest::newRow("check with a refused dictionary") << QStringList{"--package", "%T/refused.oxt", "check"} << QByteArray("foo\n") << 2
                                                         << "" << refusedWarning + refusedError;
        QTest::newRow("suggest with a refused dictionary") << QStringList{"--package", "%T/refused.oxt", "suggest", "fo"} << none << 2
                                                           << "" << refusedWarning + refusedError;
        QTest::newRow("list marks a refused dictionary")
            << QStringList{"--package", "%T/refused.oxt", "list"} << none << 0
            << "%T/refused.oxt\n  id: org.example.dictionaries\n  name: Example dictionaries\n  version: 1.0\n"
               "  publisher: Example Publisher\n  spelling dictionary bad_XX (refused)\n    xx\n  hyphenation dictionary hyph_xx\n    xx\n"
            << refusedWarning;

        // Names a package cannot store are refused before anything is written.
        const QString space = QStringLiteral("the file name has a space, which a package cannot store (it separates the names of a dictionary's files)\n");
        const QString control = QStringLiteral("the file name has control characters, which a package cannot store\n");
        QTest::newRow("pack: space in a spelling dictionary") << QStringList{"pack", "%T/out.oxt", "%T/a b.aff", "%T/a b.dic"} << none << 2 << ""
                                                              << "qorspell: %T/a b.aff: " + space;
        QTest::newRow("pack: space in a pattern file") << QStringList{"pack", "%T/out.oxt", "%T/hyph a b.dic"} << none << 2 << ""
                                                       << "qorspell: %T/hyph a b.dic: " + space;
        QTest::newRow("pack: tab in a file name") << QStringList{"pack", "%T/out.oxt", "%T/a\tb.dic"} << none << 2 << ""
                                                  << "qorspell: %T/a\tb.dic: " + control;
        QTest::newRow("pack: line break in a file name") << QStringList{"pack", "%T/out.oxt", "%T/xx_XX.aff", "%T/x\nx.dic"} << none << 2 << ""
                                                         << "qorspell: %T/x\nx.dic: " + control;
        QTest::newRow("pack: no dictionary name") << QStringList{"pack", "%T/out.oxt", "%T/.dic"} << none << 2 << ""
                                                  << "qorspell: %T/.dic: the file name leaves the dictionary without a name\n";
        const QString unstorable = QStringLiteral(": control characters cannot be stored in a package\n");
        QTest::newRow("pack: control character in --id") << QStringList{"pack", "%T/out.oxt", "--id", "a\x01z", "%T/hyph_xx_XX.dic"} << none << 2 << ""
                                                         << "qorspell: --id" + unstorable;
        QTest::newRow("pack: line break in the name that gives the id") << QStringList{"pack", "%T/o\nut.oxt", "%T/hyph_xx_XX.dic"} << none << 2 << ""
                                                                        << "qorspell: %T/o\nut.oxt" + unstorable;
        QTest::newRow("pack: control character in --publisher") << QStringList{"pack", "%T/out.oxt", "--publisher", "a\x1bz", "%T/hyph_xx_XX.dic"} << none << 2 << ""
                                                                << "qorspell: --publisher" + unstorable;
        QTest::newRow("pack: noncharacter in --display-name") << QStringList{"pack", "%T/out.oxt", "--display-name", QString::fromUtf8("en:a\uffffz"), "%T/hyph_xx_XX.dic"} << none << 2 << ""
                                                              << "qorspell: --display-name" + unstorable;
        QTest::newRow("pack: control character in --locales") << QStringList{"pack", "%T/out.oxt", "--locales", "de-DE x\x7fy", "%T/hyph_xx_XX.dic"} << none << 2 << ""
                                                              << "qorspell: --locales" + unstorable;
    }
    void commands()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const QString folder = tmp.path();
        for (QString& arg : args)
            arg.replace(QStringLiteral("%T"), folder);
        out.replace(QStringLiteral("%T"), folder);
        err.replace(QStringLiteral("%T"), folder);
        if (!args.contains(QStringLiteral("--package")) && !args.contains(QStringLiteral("--dir")) && !args.isEmpty())
            args = QStringList{QStringLiteral("--package"), QStringLiteral(DEFAULT_PACKAGE)} + args;

        const Result r = run(args, input);
        if (r.exitCode != exitCode)
            qWarning() << r.err;
        QCOMPARE(r.exitCode, exitCode);
        compareText(r.out, out);
        compareText(r.err, err);
        // A refused pack leaves no package behind.
        QVERIFY(!QFile::exists(fixture(QStringLiteral("out.oxt"))));
    }

    void packThenList()
    {
        const QString aff = fixture(QStringLiteral("xx_XX.aff"));
        const QString dic = fixture(QStringLiteral("xx_XX.dic"));
        const QString hyph = fixture(QStringLiteral("hyph_xx_XX.dic"));
        const QString oxt = fixture(QStringLiteral("xx.oxt"));
        Result r = run({QStringLiteral("pack"), oxt, QStringLiteral("--id"), QStringLiteral("org.test.xx"),
                        QStringLiteral("--display-name"), QStringLiteral("en:Test language"), QStringLiteral("--locales"),
                        QStringLiteral("de-DE fr"), aff, dic, hyph});
        QCOMPARE(r.exitCode, 0);
        r = run({QStringLiteral("--package"), oxt, QStringLiteral("list")});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, oxt + QStringLiteral("\n  id: org.test.xx\n  name: Test language\n"
                                             "  hyphenation dictionary hyph_xx_XX\n    de-DE  German (Germany)\n    fr  French\n"
                                             "  spelling dictionary xx_XX\n    de-DE  German (Germany)\n    fr  French\n"));
        r = run({QStringLiteral("--package"), oxt, QStringLiteral("check"), QStringLiteral("-l")}, "foo bär baz\n");
        QCOMPARE(r.out, QStringLiteral("baz\n"));

        r = run({QStringLiteral("pack"), oxt, aff});
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.err, QStringLiteral("qorspell: %1: no xx_XX.dic given with it\n").arg(aff));
    }

    // Without the engine, listing still works and the word commands say why they cannot.
    void missingEngineNamesTheCause()
    {
        QTemporaryDir lib;
        const QProcessEnvironment env = withoutEngine(lib.path());
        const QString package = QStringLiteral(DEFAULT_PACKAGE);
        Result r = run({QStringLiteral("--package"), package, QStringLiteral("check")}, "a\n", env);
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.err, QStringLiteral("qorspell: Hunspell dll not found (libqorhunspell.so: cannot open shared object file: "
                                       "No such file or directory)\n"));
        r = run({QStringLiteral("--package"), package, QStringLiteral("list")}, QByteArray(), env);
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.contains(QStringLiteral("  spelling dictionary en_US\n")), qPrintable(r.out));
        QCOMPARE(r.err, QString());
    }

    // The same verdicts as the hunspell tool on a real text, with the same dictionary.
    void agreesWithHunspellOnARealText()
    {
        const QString text = QStringLiteral("/usr/share/common-licenses/GPL-3");
        if (QStandardPaths::findExecutable(QStringLiteral("hunspell")).isEmpty() || !QFile::exists(text))
            QSKIP("hunspell or the sample text is not installed");
        QFile file(text);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();

        QProcess hunspell;
        hunspell.start(QStringLiteral("hunspell"), {QStringLiteral("-d"), QStringLiteral("/usr/share/hunspell/en_US"), QStringLiteral("-l")});
        hunspell.write(bytes);
        hunspell.closeWriteChannel();
        QVERIFY(hunspell.waitForFinished(120000));
        const QStringList expected = QString::fromUtf8(hunspell.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

        const Result ours = run({QStringLiteral("--package"), QStringLiteral(DEFAULT_PACKAGE), QStringLiteral("check"), QStringLiteral("-l")}, bytes);
        QCOMPARE(ours.exitCode, expected.isEmpty() ? 0 : 1);
        const QStringList got = ours.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(QSet<QString>(got.cbegin(), got.cend()), QSet<QString>(expected.cbegin(), expected.cend()));
    }

    void tokenizer_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("separators") << "a,b;c.d-e/f" << QStringList{"a", "b", "c", "d", "e", "f"};
        QTest::newRow("apostrophe inside") << "don't 'quoted' students'" << QStringList{"don't", "quoted", "students"};
        QTest::newRow("typographic apostrophe") << QString::fromUtf8("it\u2019s \u2019tis") << QStringList{QString::fromUtf8("it\u2019s"), QString::fromUtf8("\u2019tis")};
        QTest::newRow("digits and letters") << "GPL-3 3rd 1990" << QStringList{"GPL", "3", "3rd", "1990"};
        QTest::newRow("outside the BMP") << QString::fromUtf8("a\U0001D400b c") << QStringList{QString::fromUtf8("a\U0001D400b"), "c"};
        QTest::newRow("addresses and paths") << "see <https://www.gnu.org/why-not-lgpl.html>, mail me@fsf.org or /usr/share now"
                                             << QStringList{"see", "mail", "or", "now"};
        QTest::newRow("nothing") << " \t.,;" << QStringList{};
    }
    void tokenizer()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, words);
        WordTokenizer tokenizer(line);
        QStringList got;
        qsizetype start = 0;
        qsizetype length = 0;
        while (tokenizer.Next(start, length))
            got.append(line.mid(start, length));
        QCOMPARE(got, words);
    }
};

QTEST_GUILESS_MAIN(tst_QorspellTool)
#include "tst_qorspell_tool.moc"
