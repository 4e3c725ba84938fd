#include "TestFiles.h"

#include "SpellChecker/TQORPersonalWords.h"
#include "SpellChecker/TQORWordSet.h"
#include "platform/Exception.h"

#include <QProcess>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace TestFiles;

// The personal word list: its case rules, its file shared with other processes, and the files
// it refuses.
class tst_PersonalWords : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> FDir;
    QString FFile;

private slots:
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        qputenv("XDG_CONFIG_HOME", FDir->filePath(QStringLiteral("config")).toUtf8());
        FFile = FDir->filePath(QStringLiteral("words.txt"));
    }

    void caseRules_data()
    {
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("lower as listed") << "qorspell" << "qorspell" << true;
        QTest::newRow("lower capitalised") << "qorspell" << "Qorspell" << true;
        QTest::newRow("lower in capitals") << "qorspell" << "QORSPELL" << true;
        QTest::newRow("lower in mixed case") << "qorspell" << "QorSpell" << false;
        QTest::newRow("capitalised as listed") << "Qorspell" << "Qorspell" << true;
        QTest::newRow("capitalised in capitals") << "Qorspell" << "QORSPELL" << true;
        QTest::newRow("capitalised in lower case") << "Qorspell" << "qorspell" << false;
        QTest::newRow("mixed as listed") << "iPhone" << "iPhone" << true;
        QTest::newRow("mixed in capitals") << "iPhone" << "IPHONE" << true;
        QTest::newRow("mixed capitalised") << "iPhone" << "Iphone" << false;
        QTest::newRow("mixed in lower case") << "iPhone" << "iphone" << false;
        QTest::newRow("capitals as listed") << "NASA" << "NASA" << true;
        QTest::newRow("capitals in lower case") << "NASA" << "nasa" << false;
        QTest::newRow("capitals capitalised") << "NASA" << "Nasa" << false;
        QTest::newRow("non-ASCII capitalised") << "äpfel" << "Äpfel" << true;
        QTest::newRow("non-ASCII in capitals") << "äpfel" << "ÄPFEL" << true;
        QTest::newRow("another word") << "qorspell" << "qorspel" << false;
        QTest::newRow("empty") << "qorspell" << "" << false;
    }
    void caseRules()
    {
        QFETCH(QString, listed);
        QFETCH(QString, asked);
        QFETCH(bool, accepted);
        TQORWordSet set;
        set.Insert(listed);
        QCOMPARE(set.Contains(asked), accepted);
        // Every spelling that AcceptedForms names is accepted.
        for (const QString& form : TQORWordSet::AcceptedForms(listed))
            QVERIFY2(set.Contains(form), qPrintable(form));
        // Removing forgets the capitals that only this word gave.
        set.Insert(listed.toUpper() == listed ? QStringLiteral("other") : listed.toUpper());
        set.Remove(listed);
        QVERIFY(!set.Contains(listed) || listed.toUpper() == listed);
    }

    void nearMisses()
    {
        TQORWordSet set;
        for (const char* word : {"Qorspell", "qorspelling", "spell", "unrelated"})
            set.Insert(QString::fromUtf8(word));
        QCOMPARE(set.NearMisses(u"Qorspel", 3).value(0), QStringLiteral("Qorspell"));
        QCOMPARE(set.NearMisses(u"qorpsell", 3).value(0), QStringLiteral("Qorspell"));
        QVERIFY(set.NearMisses(u"zzzzzzzz", 3).isEmpty());
        QCOMPARE(set.NearMisses(u"Qorspel", 1).size(), 1);
    }

    // The file keeps every line it had, also the lines of other spell checkers, and gets each
    // word once.
    void addKeepsTheFile()
    {
        WriteAll(FFile, "hello\nZorg/AB\n*forbidden\n\n  spaced  \r\nlast");
        TQORPersonalWords words(FFile);
        words.Load();
        QCOMPARE(words.Words(), QStringList({"Zorg", "hello", "last", "spaced"}));
        QVERIFY(!words.Contains(u"forbidden"));
        words.Add(QStringList{"wrld", "hello", "wrld", "Qux"});
        QCOMPARE(ReadAll(FFile), QByteArray("hello\nZorg/AB\n*forbidden\n\n  spaced  \r\nlast\nwrld\nQux\n"));
        QVERIFY(words.Contains(u"WRLD"));
        words.Remove(QStringLiteral("Zorg"));
        words.Remove(QStringLiteral("spaced"));
        QCOMPARE(ReadAll(FFile), QByteArray("hello\n*forbidden\n\nlast\nwrld\nQux\n"));
        QVERIFY(!words.Contains(u"Zorg"));
        QVERIFY(!QFile::exists(FFile + QStringLiteral(".lock")));
    }

    // Without a file name the list is the user's, made with its folder on the first word.
    void defaultFile()
    {
        const QString expected = FDir->filePath(QStringLiteral("config/qorspell/words.txt"));
        QCOMPARE(TQORPersonalWords::DefaultFileName(), expected);
        TQORPersonalWords words;
        words.Load();
        QVERIFY(words.IsEmpty());
        words.Add(QStringLiteral("qorspell"));
        QCOMPARE(ReadAll(expected), QByteArray("qorspell\n"));
    }

    // Two processes that add words at the same time lose none of them.
    void twoProcessesAddAtOnce()
    {
        const int count = 1000;
        QProcess first;
        QProcess second;
        first.start(QStringLiteral(PERSONAL_ADDER), {FFile, QStringLiteral("first"), QString::number(count)});
        second.start(QStringLiteral(PERSONAL_ADDER), {FFile, QStringLiteral("second"), QString::number(count)});
        // Each word is written by a thread of its own, whose start and end cost the sanitizer
        // build some 50 ms: there the two processes take 100 s alone and more beside other
        // tests, so the wait stays just under CTest's limit for the whole test.
        QVERIFY(first.waitForFinished(270000));
        QVERIFY(second.waitForFinished(270000));
        QCOMPARE(first.exitCode(), 0);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.readAllStandardError(), QByteArray());

        TQORPersonalWords words(FFile);
        words.Load();
        QCOMPARE(words.Count(), 2 * count);
        for (int i = 0; i < count; ++i) {
            QVERIFY(words.Contains(QStringLiteral("first%1").arg(i)));
            QVERIFY(words.Contains(QStringLiteral("second%1").arg(i)));
        }
        QCOMPARE(ReadAll(FFile).count('\n'), 2 * count);
    }

    // A change written by another process is read again without being asked, and reported.
    void changedBehindItsBack()
    {
        WriteAll(FFile, "hello\n");
        TQORPersonalWords words(FFile);
        words.Load();
        QSignalSpy changed(&words, &TQORPersonalWords::Changed);
        {
            QSaveFile other(FFile);
            QVERIFY(other.open(QIODevice::WriteOnly));
            other.write("hello\nqorspell\n");
            QVERIFY(other.commit());
        }
        QTRY_VERIFY(words.Contains(u"qorspell"));
        QTRY_COMPARE(changed.size(), 1);
        // And once more, after the replacement above removed the file the watch was on.
        {
            QSaveFile other(FFile);
            QVERIFY(other.open(QIODevice::WriteOnly));
            other.write("qorspell\n");
            QVERIFY(other.commit());
        }
        QTRY_VERIFY(!words.Contains(u"hello"));
        QTRY_COMPARE(changed.size(), 2);
        // Its own changes are no news.
        words.Add(QStringLiteral("mine"));
        QTest::qWait(100);
        QCOMPARE(changed.size(), 2);
        QVERIFY(words.Contains(u"mine"));
    }

    // A background add is accepted at once and reaches the file like any other; one whose
    // write fails is dropped again, with a warning naming the file.
    void addInBackground()
    {
        WriteAll(FFile, "hello\n");
        TQORPersonalWords words(FFile);
        words.Load();
        QSignalSpy changed(&words, &TQORPersonalWords::Changed);
        words.AddInBackground(QStringLiteral("qorspell"));
        QVERIFY(words.Contains(u"Qorspell"));
        words.Remove(QStringLiteral("hello")); // waits for the add first
        QCOMPARE(ReadAll(FFile), QByteArray("qorspell\n"));
        QCOMPARE(changed.size(), 0);

        WriteAll(FDir->filePath(QStringLiteral("plainfile")), "");
        const QString unwritable = FDir->filePath(QStringLiteral("plainfile/words.txt"));
        TQORPersonalWords broken(unwritable);
        broken.Load();
        QSignalSpy brokenChanged(&broken, &TQORPersonalWords::Changed);
        broken.AddInBackground(QStringLiteral("lost"));
        QVERIFY(broken.Contains(u"lost"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(unwritable)));
        broken.WaitForWrites();
        QVERIFY(!broken.Contains(u"lost"));
        QCOMPARE(brokenChanged.size(), 1);
    }

    // A file that is no word list is refused with its name, and never written.
    void refusedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("Latin-1") << QByteArray("caf\xe9\n") << "not UTF-8 text";
        QTest::newRow("null byte") << QByteArray("hello\n\0world\n", 13) << "not UTF-8 text";
        QTest::newRow("UTF-16") << QByteArray("\xff\xfeh\0i\0", 6) << "not UTF-8 text";
        QTest::newRow("over 16 MiB") << QByteArray(TQORPersonalWords::KMaxFileSize + 1, 'a') << "larger than 16 MiB";
    }
    void refusedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        WriteAll(FFile, bytes);
        TQORPersonalWords words(FFile);
        try {
            words.Load();
            QFAIL("no error");
        } catch (const EFOpenError& e) {
            const QString message = QString::fromUtf8(e.what());
            QVERIFY2(message.startsWith(FFile + QStringLiteral(": ")) && message.contains(reason), e.what());
        }
        QVERIFY(words.Error().contains(reason));
        QVERIFY_THROWS_EXCEPTION(EFOpenError, words.Add(QStringLiteral("word")));
        QVERIFY_THROWS_EXCEPTION(EFOpenError, words.Remove(QStringLiteral("hello")));
        QCOMPARE(ReadAll(FFile), bytes);
    }

    void folderIsRefused()
    {
        QVERIFY(QDir().mkpath(FFile));
        TQORPersonalWords words(FFile);
        QVERIFY_THROWS_EXCEPTION(EFOpenError, words.Load());
        QVERIFY_THROWS_EXCEPTION(EFOpenError, words.Add(QStringLiteral("word")));
        QVERIFY(QFileInfo(FFile).isDir());
    }

    // Opening a FIFO would wait for a writer for ever, a device may never end: both refused.
    void specialFilesAreRefused_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::newRow("FIFO") << false;
        QTest::newRow("link to a FIFO") << true;
    }
    void specialFilesAreRefused()
    {
        QFETCH(bool, linked);
        const QString fifo = FDir->filePath(QStringLiteral("fifo"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        if (linked)
            QVERIFY(QFile::link(fifo, FFile));
        const QString file = linked ? FFile : fifo;
        TQORPersonalWords words(file);
        try {
            words.Load();
            QFAIL("no error");
        } catch (const EFOpenError& e) {
            QVERIFY2(QString::fromUtf8(e.what()).startsWith(file + QStringLiteral(": ")), e.what());
        }
        QVERIFY_THROWS_EXCEPTION(EFOpenError, words.Add(QStringLiteral("word")));
        QVERIFY(QFileInfo(fifo).isFile() == false && QFileInfo::exists(fifo));
    }

    // The lock is read to tell whether it is stale: a FIFO in its place fails the change, in
    // this thread and in the background, instead of blocking it.
    void lockFileIsAFifo()
    {
        WriteAll(FFile, "hello\n");
        const QString lock = FFile + QStringLiteral(".lock");
        QCOMPARE(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
        TQORPersonalWords words(FFile);
        words.Load();
        try {
            words.Add(QStringLiteral("word"));
            QFAIL("no error");
        } catch (const EFCreateError& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(lock), e.what());
        }
        words.AddInBackground(QStringLiteral("later"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(lock)));
        words.WaitForWrites();
        QVERIFY(!words.Contains(u"later"));
        QCOMPARE(ReadAll(FFile), QByteArray("hello\n"));
    }

    // A list kept elsewhere and linked to stays linked: the change is written to the file the
    // link names, where the user's other copies of it look.
    void linkedListStaysALink()
    {
        const QString real = FDir->filePath(QStringLiteral("real.txt"));
        WriteAll(real, "hello\n");
        QVERIFY(QFile::link(real, FFile));
        TQORPersonalWords words(FFile);
        words.Load();
        words.Add(QStringLiteral("qorspell"));
        words.AddInBackground(QStringLiteral("blorb"));
        words.WaitForWrites();
        QVERIFY(QFileInfo(FFile).isSymLink());
        QCOMPARE(ReadAll(real), QByteArray("hello\nqorspell\nblorb\n"));
    }

    // A word no line can hold is refused, and the file keeps one word per line.
    void unwritableWords_data()
    {
        QTest::addColumn<QString>("word");
        QTest::newRow("line break") << QStringLiteral("two\nwords");
        QTest::newRow("carriage return") << QStringLiteral("two\rwords");
        QTest::newRow("null") << QString::fromUtf16(u"nul\0byte", 8);
        QTest::newRow("star") << QStringLiteral("*starred");
        QTest::newRow("lone surrogate") << QString(QChar(0xd800)) + QStringLiteral("x");
    }
    void unwritableWords()
    {
        QFETCH(QString, word);
        WriteAll(FFile, "hello\n");
        TQORPersonalWords words(FFile);
        words.Load();
        QVERIFY_THROWS_EXCEPTION(EConvertError, words.Add(word));
        QVERIFY_THROWS_EXCEPTION(EConvertError, words.Add(QStringList{QStringLiteral("fine"), word}));
        QVERIFY_THROWS_EXCEPTION(EConvertError, words.AddInBackground(word));
        words.WaitForWrites();
        QCOMPARE(ReadAll(FFile), QByteArray("hello\n"));
        QCOMPARE(words.Words(), QStringList{QStringLiteral("hello")});
        words.Load();
        QCOMPARE(words.Error(), QString());
    }

    // A list in a folder that does not exist cannot be written, and says why.
    void missingFolderIsNamed()
    {
        const QString file = FDir->filePath(QStringLiteral("nowhere/words.txt"));
        TQORPersonalWords words(file);
        words.Load();
        try {
            words.Add(QStringLiteral("word"));
            QFAIL("no error");
        } catch (const EFCreateError& e) {
            QCOMPARE(QString::fromUtf8(e.what()), file + QStringLiteral(": cannot create the lock file ") + file + QStringLiteral(".lock"));
        }
        QVERIFY(!words.Contains(u"word"));
        QVERIFY(!QFileInfo::exists(QFileInfo(file).absolutePath()));
    }
};

QTEST_GUILESS_MAIN(tst_PersonalWords)
#include "tst_personalwords.moc"
