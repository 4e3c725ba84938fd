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

    Result run(const QStringList& AArgs, const QByteArray& AInput = QByteArray())
    {
        QProcess p;
        p.start(QStringLiteral(QORSPELL_TOOL), AArgs);
        p.write(AInput);
        p.closeWriteChannel();
        if (!p.waitForFinished(120000))
            qFatal("qorspell did not finish");
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

    QTemporaryDir tmp;

private slots:
    void commands_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");      // expected standard output; a final "*" matches any rest
        QTest::addColumn<QString>("errStart"); // expected start of standard error

        QTest::newRow("clean text") << QStringList{"check"} << QByteArray("All words here are fine.\n") << 0 << "" << "";
        QTest::newRow("errors with positions")
            << QStringList{"check"} << QByteArray("fine\nThis recieve is wrong\n") << 1
            << "2:6: recieve -> receive*" << "";
        QTest::newRow("-l lists words") << QStringList{"check", "-l"} << QByteArray("teh cat recieve teh\n") << 1
                                        << "teh\nrecieve\nteh\n" << "";
        QTest::newRow("apostrophes") << QStringList{"check", "-l"} << QByteArray("don't students' it\xe2\x80\x99s\n") << 0 << "" << "";
        QTest::newRow("hyphenate") << QStringList{"hyphenate", "hyphenation"} << QByteArray() << 0 << "hy=phen=ation\n" << "";
        QTest::newRow("stem") << QStringList{"stem", "checked"} << QByteArray() << 0 << "checked\ncheck\n" << "";
        QTest::newRow("no command") << QStringList{} << QByteArray() << 2 << "" << "qorspell: no command given";
        QTest::newRow("unknown command") << QStringList{"frobnicate"} << QByteArray() << 2 << "" << "qorspell: unknown command";
        QTest::newRow("missing word") << QStringList{"suggest"} << QByteArray() << 2 << "" << "qorspell: wrong number";
        QTest::newRow("missing package") << QStringList{"--package", "/nonexistent/x.oxt", "check"} << QByteArray("a\n") << 2
                                         << "" << "qorspell: /nonexistent/x.oxt: Cannot open file";
        QTest::newRow("missing folder") << QStringList{"--dir", "/nonexistent", "check"} << QByteArray("a\n") << 2
                                        << "" << "qorspell: /nonexistent: no such folder";
    }
    void commands()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, errStart);
        if (!args.contains(QStringLiteral("--package")) && !args.contains(QStringLiteral("--dir")) && !args.isEmpty())
            args = QStringList{QStringLiteral("--package"), QStringLiteral(DEFAULT_PACKAGE)} + args;
        const Result r = run(args, input);
        if (r.exitCode != exitCode)
            qWarning() << r.err;
        QCOMPARE(r.exitCode, exitCode);
        if (out.endsWith(QLatin1Char('*')))
            QVERIFY2(r.out.startsWith(out.chopped(1)), qPrintable(r.out));
        else
            QCOMPARE(r.out, out);
        if (errStart.isEmpty())
            QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        else
            QVERIFY2(r.err.startsWith(errStart), qPrintable(r.err));
    }

    void brokenAndEmptyPackagesNameTheCause()
    {
        QFile broken(tmp.filePath(QStringLiteral("broken.oxt")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a zip archive");
        broken.close();
        Result r = run({QStringLiteral("--package"), broken.fileName(), QStringLiteral("check")}, "a\n");
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.startsWith(QStringLiteral("qorspell: ") + broken.fileName() + QStringLiteral(": ")), qPrintable(r.err));
        QCOMPARE(r.err.count(QLatin1Char('\n')), 1);

        const QString emptyDir = tmp.filePath(QStringLiteral("empty"));
        QVERIFY(QDir().mkpath(emptyDir));
        r = run({QStringLiteral("--dir"), emptyDir, QStringLiteral("list")});
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(QStringLiteral("no dictionary packages")), qPrintable(r.err));
    }

    void packThenList()
    {
        const QString aff = tmp.filePath(QStringLiteral("xx_XX.aff"));
        const QString dic = tmp.filePath(QStringLiteral("xx_XX.dic"));
        const QString hyph = tmp.filePath(QStringLiteral("hyph_xx_XX.dic"));
        for (const auto& [path, data] : {std::pair{aff, QByteArray("SET UTF-8\n")}, std::pair{dic, QByteArray("2\nfoo\nbär\n")},
                                         std::pair{hyph, QByteArray("UTF-8\n1ba\n")}}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(data);
        }
        const QString oxt = tmp.filePath(QStringLiteral("xx.oxt"));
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
        QVERIFY(r.err.contains(QStringLiteral("no xx_XX.dic")));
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
