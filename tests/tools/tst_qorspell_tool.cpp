/*
 * Drives the qorspell tool as a child process and checks its standard output, standard error and
 * exit status against expectations. initTestCase first writes data files, personal word lists and
 * packages, good and damaged, into one temporary folder that every later test reaches through
 * fixture(). commands_data and commands then run a table of rows, while the other slots hold pipe
 * conversations, long inputs and comparisons with the hunspell program that one row cannot
 * express. Most runs go through run(), which writes the whole input, closes it and waits. The
 * environment from env() points the user's configuration folder into the temporary folder, so runs
 * read and write the test's personal word list, not the user's.
 */
#include "TCliOptions.h"
#include "OxtWriter.h"

#include <QtTest>

// Command-line behaviour as rows: arguments, input, expected output and exit status.
class tst_QorspellTool : public QObject
{
    Q_OBJECT

    struct Result
    {
        // The tool's exit status, or -1 when it did not end normally, as on a crash.
        int exitCode;
        QString out;
        QString err;
    };

    // The common case: the environment from env() and the tool whose path the build gives as
    // QORSPELL_TOOL.
    Result run(const QStringList& AArgs, const QByteArray& AInput = QByteArray()) const { return run(AArgs, AInput, env()); }
    // A caller may pass another environment or another copy of the tool, as
    // missingEngineNamesTheCause does with a copy that has no engine beside it.
    static Result run(const QStringList& AArgs, const QByteArray& AInput, const QProcessEnvironment& AEnv,
                      const QString& ATool = QStringLiteral(QORSPELL_TOOL))
    {
        QProcess p;
        p.setProcessEnvironment(AEnv);
        p.start(ATool, AArgs);
        // All of the input is written before waiting, and the write channel is then closed so the
        // tool sees end of input.
        p.write(AInput);
        p.closeWriteChannel();
        // A run longer than two minutes ends the whole test program with qFatal, not just the
        // current test.
        if (!p.waitForFinished(120000))
            qFatal("qorspell did not finish");
        // Both streams are decoded as UTF-8, the encoding the rows write their expected texts in.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

    // Expected texts end with "*" where any rest is accepted.
    static void compareText(const QString& AActual, const QString& AExpected)
    {
        // For example "2:6: recieve -> receive*" accepts any further suggestions after "receive",
        // while an expectation without the star must match to the last character, final line break
        // included.
        if (AExpected.endsWith(QLatin1Char('*')))
            QVERIFY2(AActual.startsWith(AExpected.chopped(1)), qPrintable(AActual));
        else
            QCOMPARE(AActual, AExpected);
    }

    // Opening write-only truncates an existing file, so the file holds exactly AData. A failing
    // QVERIFY returns from this helper only: the test is marked failed and the caller goes on.
    static void writeFile(const QString& APath, const QByteArray& AData)
    {
        QFile file(APath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(AData);
    }

    // Every fixture lives in the one temporary folder, so rows can name them all as %T/<name>.
    QString fixture(const QString& AName) const { return tmp.filePath(AName); }

    // The user's configuration folder, and so the default personal word list, is the test's.
    QProcessEnvironment env() const
    {
        // Starting from this process's environment passes everything else through, such as
        // LD_LIBRARY_PATH, which missingEngineNamesTheCause removes on purpose.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With this value the default personal word list is config/qorspell/words.txt under the
        // fixture folder, the path pipeSavesTheDefaultPersonalList checks.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), fixture(QStringLiteral("config")));
        return env;
    }

    static QString banner()
    {
        // QORSPELL_VERSION is joined to the literal at compile time; rows write %B for this whole
        // line, and every -a session must print it first.
        return QStringLiteral("@(#) International Ispell Version 3.2.06 (but really QorSpell " QORSPELL_VERSION ")");
    }

    // A copy of the tool in <AFolder>/bin with no library folder beside it: start-up finds no
    // engine. Returns the copy's path.
    static QString toolWithoutEngine(const QString& AFolder)
    {
        // A failed copy ends the program with qFatal: the test would otherwise run a tool that is
        // not the engine-less copy.
        const QString tool = AFolder + QStringLiteral("/bin/qorspell");
        if (!QDir().mkpath(AFolder + QStringLiteral("/bin")) || !QFile::copy(QStringLiteral(QORSPELL_TOOL), tool))
            qFatal("cannot copy the tool");
        return tool;
    }

    // Removed with its contents when the test object is destroyed.
    QTemporaryDir tmp;

private slots:
    // Data files and packages, good and bad, that the rows name as %T/<name>.
    void initTestCase()
    {
        // Every fixture below is written into this folder, so an invalid one fails the test case
        // at once.
        QVERIFY(tmp.isValid());
        writeFile(fixture(QStringLiteral("xx_XX.aff")), "SET UTF-8\n");
        writeFile(fixture(QStringLiteral("xx_XX.dic")), "2\nfoo\nb\xc3\xa4r\n");
        writeFile(fixture(QStringLiteral("hyph_xx_XX.dic")), "UTF-8\n1ba\n");
        // Plain text under a package name, for the "Not a zip archive" row and
        // packageErrorDoesNotWaitForTheInput.
        writeFile(fixture(QStringLiteral("broken.oxt")), "not a zip archive");
        // A folder with no packages, for --dir, and a folder given where a personal word list is
        // expected.
        QVERIFY(QDir().mkpath(fixture(QStringLiteral("empty"))));

        using namespace QorPack;
        const QByteArray affix("SET UTF-8\n");
        const QByteArray words("2\nfoo\nbar\n");
        const QByteArray patterns("UTF-8\n1ba\n");
        // A word list without its count is not a dictionary to the engine.
        TOxtPackage refused;
        // bad_XX passes the package checks, but its word list lacks the count line that words has,
        // so only the engine refuses it; hyph_xx stays valid, which lets list still print the
        // package.
        refused.Dictionaries = {SpellDictionary(QStringLiteral("bad_XX"), {QStringLiteral("xx")}, QStringLiteral("bad_XX.aff"), QStringLiteral("bad_XX.dic")),
                                HyphDictionary(QStringLiteral("hyph_xx"), {QStringLiteral("xx")}, QStringLiteral("hyph_xx.dic"))};
        refused.Files = {{QStringLiteral("bad_XX.aff"), affix}, {QStringLiteral("bad_XX.dic"), "foo\nbar\n"}, {QStringLiteral("hyph_xx.dic"), patterns}};
        SaveOxt(fixture(QStringLiteral("refused.oxt")), refused);

        TOxtPackage missing;
        // The dictionary names mm.aff, but only mm.dic is stored, so loading fails with the
        // missing entry named.
        missing.Dictionaries = {SpellDictionary(QStringLiteral("mm"), {}, QStringLiteral("mm.aff"), QStringLiteral("mm.dic"))};
        missing.Files = {{QStringLiteral("mm.dic"), words}};
        SaveOxt(fixture(QStringLiteral("missing.oxt")), missing);

        // A small language whose suggestions are known: "wrld" has the one suggestion "world".
        TOxtPackage small;
        small.Identifier = QStringLiteral("org.test.small");
        small.Dictionaries = {SpellDictionary(QStringLiteral("sm_SM"), {QStringLiteral("en-SM")}, QStringLiteral("sm_SM.aff"), QStringLiteral("sm_SM.dic"))};
        // TRY gives the letters the engine tries when suggesting; together with the word list it
        // yields the single suggestion "world" for "wrld" that the -a rows expect.
        small.Files = {{QStringLiteral("sm_SM.aff"), "SET UTF-8\nTRY oeaiuwrldhns\n"},
                       {QStringLiteral("sm_SM.dic"), "7\nhello\nworld\nisn't\nna\xc3\xafve\nsee\nnow\nParis\n"}};
        SaveOxt(fixture(QStringLiteral("small.oxt")), small);

        // Two languages in one package, for choosing with -d.
        TOxtPackage two;
        two.Identifier = QStringLiteral("org.test.two");
        two.Dictionaries = {SpellDictionary(QStringLiteral("de_XX"), {QStringLiteral("de-DE")}, QStringLiteral("de_XX.aff"), QStringLiteral("de_XX.dic")),
                            SpellDictionary(QStringLiteral("fr_XX"), {QStringLiteral("fr-FR")}, QStringLiteral("fr_XX.aff"), QStringLiteral("fr_XX.dic"))};
        two.Files = {{QStringLiteral("de_XX.aff"), affix}, {QStringLiteral("de_XX.dic"), "1\nHaus\n"},
                     {QStringLiteral("fr_XX.aff"), affix}, {QStringLiteral("fr_XX.dic"), "1\nmaison\n"}};
        SaveOxt(fixture(QStringLiteral("two.oxt")), two);

        // A dictionary whose locale names no known language: its word list tells its script.
        TOxtPackage unnamed;
        unnamed.Identifier = QStringLiteral("org.test.unnamed");
        unnamed.Dictionaries = {SpellDictionary(QStringLiteral("yy_YY"), {QStringLiteral("yy")}, QStringLiteral("yy_YY.aff"), QStringLiteral("yy_YY.dic"))};
        // The locale yy names no language, so which words are checked follows the script of these
        // word-list entries, as the "script told by the word list" rows show.
        unnamed.Files = {{QStringLiteral("yy_YY.aff"), affix}, {QStringLiteral("yy_YY.dic"), "2\n\xd0\xb4\xd0\xbe\xd0\xbc\n\xd0\xbc\xd0\xb8\xd1\x80\n"}};
        SaveOxt(fixture(QStringLiteral("unnamed.oxt")), unnamed);

        // Personal word lists: one as other spell checkers write them, and two that are none.
        writeFile(fixture(QStringLiteral("personal.txt")), "wrld\nZorg/AB\n*forbidden\n\n  spaced  \r\nlast");
        writeFile(fixture(QStringLiteral("latin1.txt")), "na\xefve\n");
        // The explicit length keeps the null byte and the bytes after it; without it the
        // constructor would stop at the null.
        writeFile(fixture(QStringLiteral("nul.txt")), QByteArray("wrld\0x\n", 7));

        // Zip writers refuse two entries of one name: the second is renamed in the bytes.
        TOxtPackage twice;
        twice.Dictionaries = {SpellDictionary(QStringLiteral("tt"), {}, QStringLiteral("tt.aff"), QStringLiteral("tt.dic"))};
        twice.Files = {{QStringLiteral("tt.aff"), affix}, {QStringLiteral("tt.dic"), words}, {QStringLiteral("TT.dic"), "1\nevil\n"}};
        // Each entry name is stored in its local header and again in the central directory, hence
        // two occurrences of TT.dic.
        QByteArray bytes = MakeOxt(twice);
        QCOMPARE(bytes.count("TT.dic"), 2);
        // The replacement keeps the length, so every offset in the archive stays valid and only
        // the names collide.
        bytes.replace("TT.dic", "tt.dic");
        writeFile(fixture(QStringLiteral("twice.oxt")), bytes);
    }

    void commands_data()
    {
        QTest::addColumn<QStringList>("args");  // "%T" is the fixture folder; --package %P is added without --package or --dir
        QTest::addColumn<QByteArray>("input");
        // In these rows check ends with 0 when nothing is misspelled and 1 when something is;
        // errors of usage, packages and word lists end with 2; -a and a bare -l end with 0
        // whatever they find.
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");       // whole standard output
        QTest::addColumn<QString>("err");       // whole standard error

        // Taken from TCliOptions, so the rows follow any change to the usage text.
        const QString usage = TCliOptions::Usage();
        const QByteArray none;

        QTest::newRow("clean text") << QStringList{"check"} << QByteArray("All words here are fine.\n") << 0 << "" << "";
        // Columns count from 1: "This " takes columns 1 to 5, so recieve starts at 6.
        QTest::newRow("errors with positions")
            << QStringList{"check"} << QByteArray("fine\nThis recieve is wrong\n") << 1
            << "2:6: recieve -> receive*" << "";
        // Every occurrence is listed in input order, so teh appears twice.
        QTest::newRow("-l lists words") << QStringList{"check", "-l"} << QByteArray("teh cat recieve teh\n") << 1
                                        << "teh\nrecieve\nteh\n" << "";
        QTest::newRow("apostrophes") << QStringList{"check", "-l"} << QByteArray("don't students' it\xe2\x80\x99s\n") << 0 << "" << "";
        // The address, mail address and path hold wrld and shre, which would be reported if
        // checked as words; x86, 3rd and 6d hold digits and are skipped too.
        QTest::newRow("addresses, paths and numbers skipped") << QStringList{"check", "-l"}
            << QByteArray("see <https://www.gnu.org/wrld-nt.html>, mail me@wrld.org or /usr/shre now: x86 3rd 6d\n") << 0 << "" << "";
        // The expected columns count characters, not the bytes of the escaped UTF-8 sequences
        // before each wrld.
        QTest::newRow("columns count characters")
            << QStringList{"--package", "%T/small.oxt", "check"} << QByteArray("hello\n\xc2\xabwrld\xc2\xbb \xf0\x9f\x98\x80 wrld\n") << 1
            << "2:2: wrld -> world\n2:10: wrld -> world\n" << "";
        // Words of scripts that no active dictionary is written in are not checked.
        QTest::newRow("scripts no dictionary uses") << QStringList{"check", "-l"}
            << QByteArray("teh \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 \xd0\xb4\xd0\xbe\xd0\xbc recieve\n") << 1
            << "teh\nrecieve\n" << "";
        // The first escaped word is in the word list and passes; the second is the same bytes with
        // one more letter and is reported; cat, outside the script of the package's only
        // dictionary, is not checked at all.
        QTest::newRow("script told by the word list") << QStringList{"--package", "%T/unnamed.oxt", "check", "-l"}
            << QByteArray("\xd0\xb4\xd0\xbe\xd0\xbc \xd0\xb4\xd0\xbe\xd0\xbc\xd0\xbc cat\n") << 1
            << "\xd0\xb4\xd0\xbe\xd0\xbc\xd0\xbc\n" << "";
        // The final line is checked although no line break ends it.
        QTest::newRow("last line without line break") << QStringList{"check", "-l"} << QByteArray("fine\nrecieve") << 1 << "recieve\n" << "";
        QTest::newRow("hyphenate") << QStringList{"hyphenate", "hyphenation"} << none << 0 << "hy=phen=ation\n" << "";
        QTest::newRow("stem") << QStringList{"stem", "checked"} << none << 0 << "checked\ncheck\n" << "";

        QTest::newRow("--help") << QStringList{"--help"} << none << 0 << usage << "";
        QTest::newRow("-h") << QStringList{"-h"} << none << 0 << usage << "";
        QTest::newRow("check --help") << QStringList{"check", "--help"} << none << 0 << usage << "";
        QTest::newRow("pack --help") << QStringList{"pack", "--help"} << none << 0 << usage << "";
        // --help wins over the unknown command after it: usage is shown with status 0.
        QTest::newRow("help before an unknown command") << QStringList{"--help", "frobnicate"} << none << 0 << usage << "";

        QTest::newRow("--version") << QStringList{"--version"} << none << 0 << "qorspell %V\n" << "";
        QTest::newRow("check --version") << QStringList{"check", "--version"} << none << 0 << "qorspell %V\n" << "";
        // -vv answers with the ispell-style banner instead of the version line.
        QTest::newRow("-vv") << QStringList{"-vv"} << none << 0 << "%B\n" << "";

        // With no arguments commands() adds no --package, so the tool gets an empty command line.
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
        // The collision made in initTestCase is reported instead of either entry being used.
        QTest::newRow("two entries of one name") << QStringList{"--package", "%T/twice.oxt", "list"} << none << 2 << ""
                                                 << "qorspell: %T/twice.oxt: Ambiguous zip archive: more than one entry is named \"tt.dic\"\n";
        QTest::newRow("data file missing") << QStringList{"--package", "%T/missing.oxt", "check"} << QByteArray("a\n") << 2 << ""
                                           << "qorspell: %T/missing.oxt: Zip entry \"mm.aff\" not found\n";

        // The engine refuses the data of bad_XX: its words would all read as misspelled.
        const QString refusedWarning = QStringLiteral("qorspell: warning: Dictionary \"bad_XX\" of package \"%T/refused.oxt\" was "
                                                      "refused by the engine: its data is not a valid dictionary\n");
        const QString refusedError = QStringLiteral("qorspell: %T/refused.oxt: dictionary \"bad_XX\" was refused by the engine\n");
        // Each command that loads this package prints the warning; check, suggest and -a then fail
        // with the error as well, while list only marks the dictionary.
        QTest::newRow("check with a refused dictionary") << QStringList{"--package", "%T/refused.oxt", "check"} << QByteArray("foo\n") << 2
                                                         << "" << refusedWarning + refusedError;
        QTest::newRow("suggest with a refused dictionary") << QStringList{"--package", "%T/refused.oxt", "suggest", "fo"} << none << 2
                                                           << "" << refusedWarning + refusedError;
        // list succeeds and shows what the package declares, with bad_XX marked refused.
        QTest::newRow("list marks a refused dictionary")
            << QStringList{"--package", "%T/refused.oxt", "list"} << none << 0
            << "%T/refused.oxt\n  id: org.example.dictionaries\n  name: Example dictionaries\n  version: 1.0\n"
               "  publisher: Example Publisher\n  spelling dictionary bad_XX (refused)\n    xx\n  hyphenation dictionary hyph_xx\n    xx\n"
            << refusedWarning;

        // -d chooses by locale tag (either separator, any case, a bare language, a charset
        // ignored), dictionary name or package id; the others stay unused.
        const QStringList two{"--package", "%T/two.oxt"};
        // Haus is only in de_XX and maison only in fr_XX, so the reported word shows which
        // dictionary -d left active: choosing de reports maison, choosing fr reports Haus.
        const QByteArray words("Haus maison\n");
        QTest::newRow("-d locale tag") << two + QStringList{"-d", "de-DE", "check", "-l"} << words << 1 << "maison\n" << "";
        QTest::newRow("-d locale with underscore, lower case") << two + QStringList{"check", "-l", "-d", "fr_fr"} << words << 1 << "Haus\n" << "";
        QTest::newRow("-d bare language") << two + QStringList{"-d", "de", "check", "-l"} << words << 1 << "maison\n" << "";
        QTest::newRow("-d locale with charset") << two + QStringList{"-d", "de_DE.UTF-8", "check", "-l"} << words << 1 << "maison\n" << "";
        QTest::newRow("-d dictionary name") << two + QStringList{"-d", "fr_XX", "check", "-l"} << words << 1 << "Haus\n" << "";
        // The package id selects every dictionary in it, so both words pass and the status is 0.
        QTest::newRow("-d package id") << two + QStringList{"-d", "org.test.two", "check", "-l"} << words << 0 << "" << "";
        QTest::newRow("-d comma-separated") << two + QStringList{"-d", "de-DE,fr-FR", "check", "-l"} << words << 0 << "" << "";
        QTest::newRow("-d repeated") << two + QStringList{"-d", "de-DE", "--dictionaries", "fr-FR", "check", "-l"} << words << 0 << "" << "";
        QTest::newRow("-d glued to its value") << two + QStringList{"-dfr-FR", "check", "-l"} << words << 1 << "Haus\n" << "";
        // One name that matches nothing fails the run even when another name matches.
        QTest::newRow("-d naming nothing") << two + QStringList{"-d", "de-DE,xx-YY", "check"} << words << 2 << ""
                                           << "qorspell: -d: no dictionary matches \"xx-YY\" (qorspell list shows them)\n";
        // A value made only of separators names nothing: a usage error, unlike a name that matches
        // nothing.
        QTest::newRow("-d empty") << two + QStringList{"-d", ",", "check"} << words << 2 << ""
                                  << "qorspell: -d names no dictionary\n" + usage;
        // -d also limits list to the chosen dictionaries.
        QTest::newRow("-d with list") << two + QStringList{"-d", "fr", "list"} << none << 0
                                      << "%T/two.oxt\n  id: org.test.two\n  name: Example dictionaries\n  version: 1.0\n"
                                         "  publisher: Example Publisher\n  spelling dictionary fr_XX\n    fr-FR  French (France)\n" << "";
        QTest::newRow("-d with a word command") << two + QStringList{"-d", "de", "suggest", "Hause"} << none << 0 << "Haus\n" << "";

        // A bare -l lists what hunspell -l lists, and succeeds whatever it finds: editors take
        // any other status for a failure.
        QTest::newRow("bare -l") << QStringList{"-l"} << QByteArray("teh cat recieve\n") << 0 << "teh\nrecieve\n" << "";
        // An empty argument and -i utf-8, as editors pass them, are accepted; the status stays 0
        // though Haus is reported.
        QTest::newRow("bare -l with editor arguments") << two + QStringList{"-l", "-d", "fr-FR", "", "-i", "utf-8"} << words << 0 << "Haus\n" << "";
        // A file name after a bare -l is read instead of standard input; no -p is given, so wrld
        // and Zorg from the list file are reported.
        QTest::newRow("bare -l of a file") << QStringList{"-l", "%T/personal.txt"} << none << 0 << "wrld\nZorg\n" << "";

        // Personal word lists: their words are accepted, capitalised and in capitals too.
        QTest::newRow("personal words") << QStringList{"-p", "%T/personal.txt", "check", "-l"}
                                        << QByteArray("wrld Wrld WRLD Zorg ZORG zorg spaced last forbidden\n") << 1 << "zorg\n" << "";
        QTest::newRow("personal list glued to -p") << QStringList{"-p%T/personal.txt", "-l"} << QByteArray("wrld zorg\n") << 0 << "zorg\n" << "";
        // A missing list is no error, just empty: wrld is reported and the status stays 0.
        QTest::newRow("personal list missing") << QStringList{"-p", "%T/nonexistent.txt", "-l"} << QByteArray("wrld\n") << 0 << "wrld\n" << "";
        QTest::newRow("personal list not UTF-8") << QStringList{"-p", "%T/latin1.txt", "-l"} << QByteArray("wrld\n") << 2 << ""
                                                 << "qorspell: %T/latin1.txt: the personal word list is not UTF-8 text\n";
        // The null byte makes the file count as not UTF-8 text, like the Latin-1 one.
        QTest::newRow("personal list with a null byte") << QStringList{"-p", "%T/nul.txt", "-a"} << QByteArray("^wrld\n") << 2 << ""
                                                        << "qorspell: %T/nul.txt: the personal word list is not UTF-8 text\n";
        QTest::newRow("personal list is a folder") << QStringList{"-p", "%T/empty", "-l"} << QByteArray("wrld\n") << 2 << ""
                                                   << "qorspell: %T/empty: the personal word list is a folder\n";

        // The ispell pipe protocol, whole sessions: %B is the banner.
        const QStringList small{"--package", "%T/small.oxt", "-a"};
        // -a offsets count from the start of the raw line, ^ included: wrld in "^hello wrld" is at
        // 7, and in the line without ^ below at 0.
        QTest::newRow("-a text line") << small << QByteArray("^hello wrld\n") << 0 << "%B\n*\n& wrld 1 7: world\n\n" << "";
        QTest::newRow("-a line without ^") << small << QByteArray("wrld hello\n") << 0 << "%B\n& wrld 1 0: world\n*\n\n" << "";
        // A leading ^ makes the rest text even when it starts with a command character: "^*wrld"
        // puts wrld at 2, and "^#" is an empty text line answered by one empty line.
        QTest::newRow("-a ^ before command characters") << small << QByteArray("^*wrld\n^&hello\n^^wrld\n^#\n") << 0
                                                         << "%B\n& wrld 1 2: world\n\n*\n\n& wrld 1 2: world\n\n\n" << "";
        // A # reply has no count: just the word and its offset.
        QTest::newRow("-a no suggestion") << small << QByteArray("^qqqqzzzz\n") << 0 << "%B\n# qqqqzzzz 1\n\n" << "";
        QTest::newRow("-a contraction is one word") << small << QByteArray("^isn't\n") << 0 << "%B\n*\n\n" << "";
        QTest::newRow("-a offsets count characters") << small << QByteArray("^\xf0\x9f\x98\x80 na\xc3\xafve wrld\n") << 0
                                                     << "%B\n*\n& wrld 1 9: world\n\n" << "";
        // ! turns on terse mode, which drops the * for correct words; % turns it off again.
        QTest::newRow("-a terse mode") << small << QByteArray("!\n^hello wrld\n%\n^hello\n") << 0
                                       << "%B\n& wrld 1 7: world\n\n*\n\n" << "";
        QTest::newRow("-a verbose mode") << small << QByteArray("`\n^hello\n%\n^hello\n") << 0 << "%B\n* hello\n\n*\n\n" << "";
        // @ accepts the word for this session in lower case, capitalised and in capitals; the
        // mixed wRLD is still reported, at 1 + 3 * 5 = 16 after three four-letter words and their
        // spaces.
        QTest::newRow("-a session word in all its cases") << small << QByteArray("@wrld\n^wrld Wrld WRLD wRLD\n") << 0
                                                          << "%B\n*\n*\n*\n& wRLD 1 16: world\n\n" << "";
        // & stores Wrld in lower case, so both wrld and Wrld pass.
        QTest::newRow("-a & adds the lower-case form") << small << QByteArray("&Wrld\n^wrld Wrld\n") << 0 << "%B\n*\n*\n\n" << "";
        QTest::newRow("-a mode commands change nothing") << small << QByteArray("+\n-\n~tex\n^hello\n") << 0 << "%B\n*\n\n" << "";
        // An empty line and a line holding only ^ each get one empty line.
        QTest::newRow("-a empty lines") << small << QByteArray("\n^\n") << 0 << "%B\n\n\n" << "";
        QTest::newRow("-a last line without line break") << small << QByteArray("^wrld") << 0 << "%B\n& wrld 1 1: world\n\n" << "";
        // The carriage return is not part of the word: the reply equals the one for an LF ending.
        QTest::newRow("-a carriage return") << small << QByteArray("^wrld\r\n") << 0 << "%B\n& wrld 1 1: world\n\n" << "";
        // The explicit length keeps the null byte; it counts as one character, putting the second
        // wrld at 6, and the invalid bytes split that wrld from hello, which gets *.
        QTest::newRow("-a null bytes and invalid UTF-8") << small << QByteArray("^wrld\0wrld\xff\xfehello\n", 18) << 0
                                                         << "%B\n& wrld 1 1: world\n& wrld 1 6: world\n*\n\n" << "";
        // Words of scripts no active dictionary is written in get no reply, as skipped words.
        QTest::newRow("-a scripts no dictionary uses") << small
            << QByteArray("^wrld \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xd0\xb4\xd0\xbe\xd0\xbc hello\n") << 0
            << "%B\n& wrld 1 1: world\n*\n\n" << "";
        QTest::newRow("-a script told by the word list") << QStringList{"--package", "%T/unnamed.oxt", "-a"}
            << QByteArray("^cat \xd0\xb4\xd0\xbe\xd0\xbc\n") << 0 << "%B\n*\n\n" << "";
        QTest::newRow("-a addresses and numbers skipped") << small << QByteArray("^hello http://wrld.org wrld2 now\n") << 0
                                                          << "%B\n*\n*\n\n" << "";
        // With no input the session is the banner alone, with status 0.
        QTest::newRow("-a no input") << small << none << 0 << "%B\n" << "";
        // The options editors add (-m, -B, -i, an empty argument) are accepted, and -d en_SM
        // matches the locale en-SM.
        QTest::newRow("-a with what editors pass") << QStringList{"--package", "%T/small.oxt", "-a", "-m", "-B", "-i", "UTF-8", "-d", "en_SM", ""}
                                                   << QByteArray("^wrld\n") << 0 << "%B\n& wrld 1 1: world\n\n" << "";
        // Single-letter options take their values glued on; the reply is the same as without them.
        QTest::newRow("-a with glued values") << QStringList{"--package", "%T/small.oxt", "-a", "-iutf8", "-den-SM", "-Tnroff"}
                                              << QByteArray("^wrld\n") << 0 << "%B\n& wrld 1 1: world\n\n" << "";
        // With -i ISO-8859-1 each input byte is one character, so the escaped word passes and wrld
        // lands at 7.
        QTest::newRow("-a in ISO-8859-1") << small + QStringList{"-i", "ISO-8859-1"} << QByteArray("^na\xefve wrld\n") << 0
                                          << "%B\n*\n& wrld 1 7: world\n\n" << "";
        QTest::newRow("-a naming no dictionary") << small + QStringList{"-d", "xx_YY"} << QByteArray("^wrld\n") << 2 << ""
                                                 << "qorspell: -d: no dictionary matches \"xx_YY\" (qorspell list shows them)\n";
        QTest::newRow("-a with a refused dictionary") << QStringList{"--package", "%T/refused.oxt", "-a"} << QByteArray("^foo\n") << 2
                                                      << "" << refusedWarning + refusedError;
        // -a refuses a command word, a file and -l alike.
        QTest::newRow("-a with a command") << QStringList{"-a", "check"} << none << 2 << ""
                                           << "qorspell: -a takes no command, file or -l\n" + usage;
        QTest::newRow("unsupported encoding") << QStringList{"-a", "-i", "KOI8-R"} << none << 2 << ""
                                              << "qorspell: unsupported encoding \"KOI8-R\" (UTF-8 and ISO-8859-1 are supported)\n" + usage;

        // Names a package cannot store are refused before anything is written.
        const QString space = QStringLiteral("the file name has a space, which a package cannot store (it separates the names of a dictionary's files)\n");
        const QString control = QStringLiteral("the file name has control characters, which a package cannot store\n");
        // These rows must fail before anything is written: commands() checks after every row that
        // out.oxt never appeared.
        QTest::newRow("pack: space in a spelling dictionary") << QStringList{"pack", "%T/out.oxt", "%T/a b.aff", "%T/a b.dic"} << none << 2 << ""
                                                              << "qorspell: %T/a b.aff: " + space;
        QTest::newRow("pack: space in a pattern file") << QStringList{"pack", "%T/out.oxt", "%T/hyph a b.dic"} << none << 2 << ""
                                                       << "qorspell: %T/hyph a b.dic: " + space;
        QTest::newRow("pack: tab in a file name") << QStringList{"pack", "%T/out.oxt", "%T/a\tb.dic"} << none << 2 << ""
                                                  << "qorspell: %T/a\tb.dic: " + control;
        QTest::newRow("pack: line break in a file name") << QStringList{"pack", "%T/out.oxt", "%T/xx_XX.aff", "%T/x\nx.dic"} << none << 2 << ""
                                                         << "qorspell: %T/x\nx.dic: " + control;
        // ".dic" leaves nothing before the extension to name the dictionary.
        QTest::newRow("pack: no dictionary name") << QStringList{"pack", "%T/out.oxt", "%T/.dic"} << none << 2 << ""
                                                  << "qorspell: %T/.dic: the file name leaves the dictionary without a name\n";
        const QString unstorable = QStringLiteral(": control characters cannot be stored in a package\n");
        QTest::newRow("pack: control character in --id") << QStringList{"pack", "%T/out.oxt", "--id", "a\x01z", "%T/hyph_xx_XX.dic"} << none << 2 << ""
                                                         << "qorspell: --id" + unstorable;
        // Without --id the id comes from the output file name, so a line break there is refused as
        // well.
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
        // %T is replaced in the arguments and in both expectations; %B and %V occur only in
        // standard output.
        for (QString& arg : args)
            arg.replace(QStringLiteral("%T"), folder);
        out.replace(QStringLiteral("%B"), banner());
        out.replace(QStringLiteral("%V"), QStringLiteral(QORSPELL_VERSION));
        out.replace(QStringLiteral("%T"), folder);
        err.replace(QStringLiteral("%T"), folder);
        // Rows without --package or --dir run against DEFAULT_PACKAGE; a row with no arguments
        // stays empty, for the missing-command case.
        if (!args.contains(QStringLiteral("--package")) && !args.contains(QStringLiteral("--dir")) && !args.isEmpty())
            args = QStringList{QStringLiteral("--package"), QStringLiteral(DEFAULT_PACKAGE)} + args;

        const Result r = run(args, input);
        // The error stream is printed before a failing status comparison, since the status alone
        // does not say why.
        if (r.exitCode != exitCode)
            qWarning() << r.err;
        QCOMPARE(r.exitCode, exitCode);
        compareText(r.out, out);
        compareText(r.err, err);
        // A refused pack leaves no package behind.
        QVERIFY(!QFile::exists(fixture(QStringLiteral("out.oxt"))));
    }

    // Packs the two data files and a pattern file with metadata, lists the package, checks a line
    // against it, then shows that an affix file needs its word list.
    void packThenList()
    {
        const QString aff = fixture(QStringLiteral("xx_XX.aff"));
        const QString dic = fixture(QStringLiteral("xx_XX.dic"));
        const QString hyph = fixture(QStringLiteral("hyph_xx_XX.dic"));
        const QString oxt = fixture(QStringLiteral("xx.oxt"));
        // Here --version is the package's, not a question for the tool's.
        Result r = run({QStringLiteral("pack"), oxt, QStringLiteral("--version"), QStringLiteral("2.5"), QStringLiteral("--id"), QStringLiteral("org.test.xx"),
                        QStringLiteral("--display-name"), QStringLiteral("en:Test language"), QStringLiteral("--locales"),
                        QStringLiteral("de-DE fr"), aff, dic, hyph});
        QCOMPARE(r.exitCode, 0);
        r = run({QStringLiteral("--package"), oxt, QStringLiteral("list")});
        QCOMPARE(r.exitCode, 0);
        // list shows the hyphenation dictionary before the spelling one, each carrying both
        // --locales entries with their language names.
        QCOMPARE(r.out, oxt + QStringLiteral("\n  id: org.test.xx\n  name: Test language\n  version: 2.5\n"
                                             "  hyphenation dictionary hyph_xx_XX\n    de-DE  German (Germany)\n    fr  French\n"
                                             "  spelling dictionary xx_XX\n    de-DE  German (Germany)\n    fr  French\n"));
        // foo and bär are in xx_XX.dic, so baz is the only word reported.
        r = run({QStringLiteral("--package"), oxt, QStringLiteral("check"), QStringLiteral("-l")}, "foo bär baz\n");
        QCOMPARE(r.out, QStringLiteral("baz\n"));

        r = run({QStringLiteral("pack"), oxt, aff});
        QCOMPARE(r.exitCode, 2);
        // xx_XX.aff alone fails, naming the word list its file name calls for.
        QCOMPARE(r.err, QStringLiteral("qorspell: %1: no xx_XX.dic given with it\n").arg(aff));
    }

    // The input is read while the packages load: a package error ends the check at once even
    // when the input stays open, as an editor's pipe does.
    void packageErrorDoesNotWaitForTheInput()
    {
        QProcess p;
        p.setProcessEnvironment(env());
        // The write channel is never closed, as an editor's pipe stays open; the tool must still
        // end within 30 seconds with status 2.
        p.start(QStringLiteral(QORSPELL_TOOL), {QStringLiteral("--package"), fixture(QStringLiteral("broken.oxt")), QStringLiteral("-l")});
        p.write("some words\n");
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).startsWith(QStringLiteral("qorspell: ")));
    }

    // Without the engine, listing still works and the word commands say why they cannot.
    void missingEngineNamesTheCause()
    {
        QTemporaryDir folder;
        const QString tool = toolWithoutEngine(folder.path());
        QProcessEnvironment env = this->env();
        // Without LD_LIBRARY_PATH the loader cannot find the engine through the environment, and
        // the copy has no library folder beside it.
        env.remove(QStringLiteral("LD_LIBRARY_PATH"));
        const QString package = QStringLiteral(DEFAULT_PACKAGE);
        Result r = run({QStringLiteral("--package"), package, QStringLiteral("check")}, "a\n", env, tool);
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.err, QStringLiteral("qorspell: Hunspell dll not found (libqorhunspell.so: cannot open shared object file: "
                                       "No such file or directory)\n"));
        // list needs only the package, so it succeeds without the engine and writes nothing to
        // standard error.
        r = run({QStringLiteral("--package"), package, QStringLiteral("list")}, QByteArray(), env, tool);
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
        // Words with digits ("section 6d") are references rather than words: live checking and
        // the tool skip them, hunspell checks them.
        QStringList expected = QString::fromUtf8(hunspell.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        expected.removeIf([](const QString& AWord) { return AWord.contains(QRegularExpression(QStringLiteral("\\d"))); });
        // Guards against a vacuous pass: licensors must be among hunspell's words, so the
        // comparison covers real misspellings.
        QVERIFY(expected.contains(QStringLiteral("licensors")));

        const Result ours = run({QStringLiteral("--package"), QStringLiteral(DEFAULT_PACKAGE), QStringLiteral("check"), QStringLiteral("-l")}, bytes);
        // check ends with 1 when it reports any word and 0 otherwise.
        QCOMPARE(ours.exitCode, expected.isEmpty() ? 0 : 1);
        const QStringList got = ours.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Compared as sets, so order and repeats are not compared.
        QCOMPARE(QSet<QString>(got.cbegin(), got.cend()), QSet<QString>(expected.cbegin(), expected.cend()));
    }

    // The pipe protocol gives the misspelled words and offsets that hunspell -a gives, line by
    // line, on a real text with the same dictionary. Suggestions are left out of the comparison:
    // hunspell bounds the time it spends on them by the CPU time of the process.
    void pipeAgreesWithHunspell()
    {
        const QString text = QStringLiteral("/usr/share/common-licenses/GPL-3");
        if (QStandardPaths::findExecutable(QStringLiteral("hunspell")).isEmpty() || !QFile::exists(text))
            QSKIP("hunspell or the sample text is not installed");
        QFile file(text);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray input;
        // Every line gets ^ so that a line starting with a command character such as * or # is
        // checked as text by both programs.
        for (const QByteArray& line : file.readAll().split('\n'))
            input += '^' + line + '\n';

        QProcess hunspell;
        QProcessEnvironment hunspellEnv = env();
        hunspellEnv.insert(QStringLiteral("HOME"), tmp.path()); // no personal dictionary of the user
        hunspell.setProcessEnvironment(hunspellEnv);
        hunspell.start(QStringLiteral("hunspell"), {QStringLiteral("-a"), QStringLiteral("-d"), QStringLiteral("/usr/share/hunspell/en_US")});
        hunspell.write(input);
        hunspell.closeWriteChannel();
        QVERIFY(hunspell.waitForFinished(120000));
        const QStringList expected = misspellingsPerLine(QString::fromUtf8(hunspell.readAllStandardOutput()));

        const Result ours = run({QStringLiteral("--package"), QStringLiteral(DEFAULT_PACKAGE), QStringLiteral("-a")}, input);
        QCOMPARE(ours.exitCode, 0);
        QCOMPARE(ours.err, QString());
        QVERIFY(ours.out.startsWith(banner() + QLatin1Char('\n')));
        const QStringList got = misspellingsPerLine(ours.out);
        // One entry per input line shows that each line got its closing empty reply.
        QCOMPARE(got.size(), input.count('\n'));
        // Guards against both programs agreeing on nothing.
        QVERIFY(got.join(QString()).contains(QStringLiteral("licensors ")));
        QCOMPARE(got, expected);
    }

    // An editor writes a line and waits for its reply before it writes the next: every reply
    // comes while the input stays open, and the personal word list survives the session.
    void pipeConversation()
    {
        const QString words = fixture(QStringLiteral("conversation.txt"));
        writeFile(words, "hello\nprior"); // the last line without its line break
        const QStringList args{QStringLiteral("--package"), fixture(QStringLiteral("small.oxt")), QStringLiteral("-a"),
                               QStringLiteral("-p"), words};
        QProcess editor;
        editor.setProcessEnvironment(env());
        editor.start(QStringLiteral(QORSPELL_TOOL), args);
        // The banner arrives before any input is written, while the write channel is open.
        QCOMPARE(readReply(editor, "\n"), banner() + QLatin1Char('\n'));

        // Each pair is a line and the reply it must get; an empty reply marks a command. Terse
        // mode from ! makes the all-correct line answer with a single empty line.
        const QList<QPair<QByteArray, QString>> conversation = {
            {"!", QString()},
            {"^wrld prior", QStringLiteral("& wrld 1 1: world\n\n")},
            {"*wrld", QString()},
            {"&Qux", QString()},
            {"@zzz", QString()},
            {"^wrld qux Qux zzz hello", QStringLiteral("\n")},
            {"#", QString()},
            {"%", QString()},
            {"^Wrld", QStringLiteral("*\n\n")},
        };
        for (const auto& [line, reply] : conversation) {
            editor.write(line + '\n');
            // A command has no reply: the next line's reply shows anything it wrote.
            if (!reply.isEmpty())
                QCOMPARE(readReply(editor, "\n\n"), reply);
        }
        // Every reply was read already, so after end of input nothing more may appear on either
        // stream.
        editor.closeWriteChannel();
        QVERIFY(editor.waitForFinished(30000));
        QCOMPARE(editor.exitCode(), 0);
        QCOMPARE(editor.readAllStandardOutput(), QByteArray());
        QCOMPARE(editor.readAllStandardError(), QByteArray());

        QFile saved(words);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The list gains a line break after prior, then wrld from * and qux, the lower-case form
        // from &Qux; the session word zzz is not saved.
        QCOMPARE(saved.readAll(), QByteArray("hello\nprior\nwrld\nqux\n"));

        // The next session knows the saved words, not the session word.
        Result r = run(args, "^wrld Qux zzz\n");
        // In the new session wrld and Qux pass, while zzz gets no suggestion at offset 10: ^ at 0,
        // wrld 1 to 4, Qux 6 to 8.
        QCOMPARE(r.out, banner() + QStringLiteral("\n*\n*\n# zzz 10\n\n"));
    }

    // Without -p the personal word list is the user's, in their configuration folder.
    void pipeSavesTheDefaultPersonalList()
    {
        const QString package = fixture(QStringLiteral("small.oxt"));
        const QString words = fixture(QStringLiteral("config/qorspell/words.txt"));
        // The file must not exist before, so what it holds afterwards comes from this run alone.
        QVERIFY(!QFile::exists(words));
        Result r = run({QStringLiteral("--package"), package, QStringLiteral("-a")}, "*wrld\n#\n");
        // * and # give no reply, so the output is the banner alone.
        QCOMPARE(r.out, banner() + QLatin1Char('\n'));
        QFile saved(words);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("wrld\n"));
        r = run({QStringLiteral("--package"), package, QStringLiteral("check")}, "wrld hellp\n");
        QCOMPARE(r.out, QStringLiteral("1:6: hellp -> hello\n"));
        // Removed so that later runs with the same configuration folder do not accept wrld.
        QVERIFY(QFile::remove(words));
    }

    // A word no line of the list can hold stays with this run: it neither reaches the file nor
    // keeps the words after it from being saved.
    void pipeUnwritableWordsStayInTheRun()
    {
        const QString words = fixture(QStringLiteral("unwritable.txt"));
        writeFile(words, "hello\n");
        const QStringList args{QStringLiteral("--package"), fixture(QStringLiteral("small.oxt")), QStringLiteral("-a"),
                               QStringLiteral("-p"), words};
        // The first line adds a word that itself starts with *, the second a word holding a
        // control character; a # follows each group so the save after them is seen.
        const Result r = run(args, "**starred\n*ctl\x01word\n#\n*wrld\n#\n");
        QCOMPARE(r.exitCode, 0);
        QFile saved(words);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("hello\nwrld\n"));
    }

    // The pipe's personal words go through the library's list: its suggestions know them, and
    // its "#" is the locked write, so a library user adding words at the same time loses none.
    void pipePersonalWordsShareTheLibrarysList()
    {
        const QString words = fixture(QStringLiteral("shared.txt"));
        writeFile(words, "Qorspell\n");
        const QStringList args{QStringLiteral("--package"), fixture(QStringLiteral("small.oxt")), QStringLiteral("-a"),
                               QStringLiteral("-p"), words};
        Result r = run(args, "^Qorspel\n");
        // Qorspel, one letter short of the listed Qorspell, must get it among its suggestions.
        QVERIFY2(r.out.startsWith(banner() + QStringLiteral("\n& Qorspel ")), qPrintable(r.out));
        QVERIFY2(r.out.contains(QStringLiteral(": Qorspell")), qPrintable(r.out));

        const int count = 300;
        QByteArray input;
        // Each word is followed by # so the pipe rewrites the file 300 times while the other
        // program writes.
        for (int i = 0; i < count; ++i)
            input += "*tool" + QByteArray::number(i) + "\n#\n";
        QProcess adder;
        // PERSONAL_ADDER adds words to the same file during the pipe session; afterwards the file
        // must hold library0 to library299.
        adder.start(QStringLiteral(PERSONAL_ADDER), {words, QStringLiteral("library"), QString::number(count)});
        r = run(args, input);
        QVERIFY(adder.waitForFinished(120000));
        QCOMPARE(adder.exitCode(), 0);
        QCOMPARE(r.exitCode, 0);
        QFile saved(words);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = saved.readAll().split('\n');
        // Qorspell, 300 tool words, 300 library words and the empty piece after the final line
        // break make 602 entries, so with every word present none was lost or written twice.
        QCOMPARE(lines.size(), 1 + 2 * count + 1);
        for (int i = 0; i < count; ++i) {
            QVERIFY(lines.contains("tool" + QByteArray::number(i)));
            QVERIFY(lines.contains("library" + QByteArray::number(i)));
        }
        // The first word, in capitals, is still known after both programs rewrote the file.
        r = run(args, "^QORSPELL\n");
        QCOMPARE(r.out, banner() + QStringLiteral("\n*\n\n"));
    }

    // Lines of any length get their replies and one empty line, with offsets counted across
    // the pieces the line is read in, and memory stays flat.
    void pipeLongLines()
    {
        const int count = 30000;
        // Each "wrld " takes five characters, 150000 in all, so the offsets have to carry across
        // the pieces the line is read in.
        QByteArray input = '^' + QByteArray("wrld ").repeated(count) + '\n';
        input += '^' + QByteArray(100000, 'a') + '\n';
        input += "^hello\n";
        const Result r = run({QStringLiteral("--package"), fixture(QStringLiteral("small.oxt")), QStringLiteral("-a")}, input);
        QCOMPARE(r.exitCode, 0);
        QStringList lines = r.out.split(QLatin1Char('\n'));
        QCOMPARE(lines.takeFirst(), banner());
        // After the banner: 30000 replies and an empty line for the first input line, two #
        // replies and an empty line for the second, * and an empty line for the third, and the
        // empty piece after the last line break.
        QCOMPARE(lines.size(), count + 1 + 3 + 3);
        QCOMPARE(lines.at(0), QStringLiteral("& wrld 1 1: world"));
        // The last wrld is at 1 + 5 * 29999 = 149996.
        QCOMPARE(lines.at(count - 1), QStringLiteral("& wrld 1 %1: world").arg(1 + 5 * (count - 1)));
        QCOMPARE(lines.at(count), QString());
        // No space to cut the second line at: it is cut between characters.
        QVERIFY(lines.at(count + 1).startsWith(QStringLiteral("# aaaa")));
        QVERIFY(lines.at(count + 1).endsWith(QStringLiteral(" 1")));
        // The second piece of the run of a's starts at offset 65536 of the line, counted from the
        // ^.
        QVERIFY(lines.at(count + 2).endsWith(QStringLiteral(" 65536")));
        QCOMPARE(lines.mid(count + 3), QStringList({QString(), QStringLiteral("*"), QString(), QString()}));
    }

    // check reads its input in pieces of many lines: line numbers and columns carry from piece
    // to piece, and a line longer than a piece is cut at a space, between words.
    void checkPositionsAcrossPieces()
    {
        const int lines = 250000;
        const int words = 250000;
        // 250000 short lines push the later lines past the first piece, so line numbers must carry
        // over.
        QByteArray input = QByteArray("hello\n").repeated(lines);
        input += "hello wrld\n";
        // This line of 250000 hello words is longer than a piece and must be cut at a space; its
        // wrld is at column 6 * 250000 + 1 = 1500001.
        input += QByteArray("hello ").repeated(words) + "wrld\n";
        input += "wrld";
        const Result r = run({QStringLiteral("--package"), fixture(QStringLiteral("small.oxt")), QStringLiteral("check")}, input);
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QStringLiteral("%1:7: wrld -> world\n%2:%3: wrld -> world\n%4:1: wrld -> world\n")
                            .arg(lines + 1).arg(lines + 2).arg(6 * words + 1).arg(lines + 3));
    }

private:
    // Reads standard output until it ends with AEnd.
    static QString readReply(QProcess& AProcess, const QByteArray& AEnd)
    {
        QByteArray reply;
        // A terse reply to an all-correct line is a lone line break, which never ends with two, so
        // it also counts as complete.
        while (!reply.endsWith(AEnd) && !(AEnd == "\n\n" && reply == "\n")) {
            // After 30 seconds without data the partial reply is returned, and the comparison
            // fails on it instead of blocking.
            if (!AProcess.waitForReadyRead(30000))
                break;
            reply += AProcess.readAllStandardOutput();
        }
        return QString::fromUtf8(reply);
    }

    // "word offset" of each misspelled word, one entry per text line; words with digits left out.
    static QStringList misspellingsPerLine(const QString& AReplies)
    {
        QStringList lines;
        QString current;
        const QStringList replies = AReplies.split(QLatin1Char('\n'));
        // & replies are "word count offset: ..." and # replies "word offset", so the count is
        // optional and the last number captured is the offset.
        static const QRegularExpression misspelled(QStringLiteral("^[&#] (\\S+) (?:\\d+ )?(\\d+)"));
        // The banner first, and the split leaves an empty entry after the last line break.
        for (const QString& reply : replies.mid(1, replies.size() - 2)) {
            // An empty reply closes the replies to one input line, so each text line yields one
            // entry, empty when nothing was misspelled.
            if (reply.isEmpty()) {
                lines.append(current);
                current.clear();
                continue;
            }
            const QRegularExpressionMatch match = misspelled.match(reply);
            // Words with digits are dropped from both programs' replies, since the tool skips them
            // and hunspell checks them.
            if (match.hasMatch() && !match.captured(1).contains(QRegularExpression(QStringLiteral("\\d"))))
                current += match.captured(1) + QLatin1Char(' ') + match.captured(2) + QLatin1Char(';');
        }
        return lines;
    }
};

// Runs the slots under a QCoreApplication: nothing here needs a GUI.
QTEST_GUILESS_MAIN(tst_QorspellTool)
#include "tst_qorspell_tool.moc"
