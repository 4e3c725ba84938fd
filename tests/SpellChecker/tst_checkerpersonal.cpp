#include "PackageFixture.h"
#include "TestFiles.h"

#include "SpellChecker/EQORSpellChecker.h"
#include "SpellChecker/TQORPersonalWords.h"
#include "SpellChecker/TQORSpellChecker.h"
#include "platform/Exception.h"
#include "platform/TComponentReader.h"
#include "platform/TComponentWriter.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QtTest>

using namespace TestFiles;
using namespace CheckerState;

// The checker with the user's own words: the personal list and the ignored words in Spell and
// Suggest, the list's file as a property and in the configuration.
class tst_CheckerPersonal : public QObject
{
    Q_OBJECT

    PackageFixture fixture;
    QString FPackage;
    std::unique_ptr<QTemporaryDir> FDir;

    QString Path(const QString& AName) const { return FDir->filePath(AName); }
    std::unique_ptr<TQORSpellChecker> MakeChecker()
    {
        auto checker = std::make_unique<TQORSpellChecker>();
        AddFile(*checker, FPackage, true);
        checker->DictSet().ActivateIds({QStringLiteral("org.test.p::en_US")});
        return checker;
    }

private slots:
    void initTestCase()
    {
        FPackage = fixture.Pack(QStringLiteral("p.oxt"), QStringLiteral("org.test.p"),
                                {{TQORDictKind::dkSpell, QStringLiteral("en_US"),
                                  {QStringLiteral("spell"), QStringLiteral("checker"), QStringLiteral("quarrel")}}});
    }
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        qputenv("XDG_CONFIG_HOME", Path(QStringLiteral("config")).toUtf8());
    }

    // By default the checker knows the user's list, the same file the tool reads.
    void defaultListInSpell()
    {
        QVERIFY(QDir().mkpath(Path(QStringLiteral("config/qorspell"))));
        WriteAll(Path(QStringLiteral("config/qorspell/words.txt")), "qorspell\n");
        auto checker = MakeChecker();
        QVERIFY(checker->Spell(u"spell"));
        QVERIFY(checker->Spell(u"qorspell"));
        QVERIFY(checker->Spell(QStringLiteral("Qorspell")));
        QVERIFY(checker->Spell(u"QORSPELL"));
        QVERIFY(!checker->Spell(u"qorspel"));

        checker->AddWord(QStringLiteral("Zorg"));
        QVERIFY(checker->Spell(u"Zorg"));
        QCOMPARE(ReadAll(Path(QStringLiteral("config/qorspell/words.txt"))), QByteArray("qorspell\nZorg\n"));
        // A second checker reads it too.
        auto other = MakeChecker();
        QVERIFY(other->Spell(u"ZORG"));
        checker->RemoveWord(QStringLiteral("Zorg"));
        QVERIFY(!checker->Spell(u"Zorg"));
        QTRY_VERIFY(!other->Spell(u"Zorg"));

        checker->SetUsePersonalWords(false);
        QVERIFY(!checker->Spell(u"qorspell"));
        QVERIFY(!checker->PersonalWords());
        QVERIFY_THROWS_EXCEPTION(EQORSpellChecker, checker->AddWord(QStringLiteral("x")));
    }

    // Ignored words count for their checker, until cleared, and are never written.
    void ignoreAll()
    {
        auto checker = MakeChecker();
        auto other = MakeChecker();
        QSignalSpy accepted(checker.get(), &TQORSpellBase::WordAccepted);
        checker->IgnoreWord(QStringLiteral("blorb"));
        QVERIFY(checker->Spell(u"blorb"));
        QVERIFY(checker->Spell(u"Blorb"));
        QVERIFY(!other->Spell(u"blorb"));
        QCOMPARE(checker->IgnoredWords(), QStringList{QStringLiteral("blorb")});
        QCOMPARE(accepted.size(), 3); // blorb, Blorb, BLORB
        QVERIFY(!QFile::exists(TQORPersonalWords::DefaultFileName()));
        checker->ClearIgnored();
        QVERIFY(!checker->Spell(u"blorb"));
    }

    // A personal word near the misspelling comes first among the suggestions.
    void suggestionsKnowPersonalWords()
    {
        auto checker = MakeChecker();
        checker->AddWord(QStringLiteral("Qorspell"));
        QCOMPARE(checker->Suggest(u"Qorspel").value(0), QStringLiteral("Qorspell"));
        checker->AddWord(QStringLiteral("quorrel"));
        const QStringList suggestions = checker->Suggest(QStringLiteral("Quarel"));
        QVERIFY2(suggestions.contains(QStringLiteral("Quorrel")), qPrintable(suggestions.join(u',')));
        QVERIFY2(suggestions.contains(QStringLiteral("Quarrel")), qPrintable(suggestions.join(u',')));
    }

    // Another file, or none, by property; the choice streams with the component.
    void propertyStreams()
    {
        const QString list = Path(QStringLiteral("mine.txt"));
        WriteAll(list, "blorb\n");
        auto checker = MakeChecker();
        checker->SetPersonalWordsFile(list);
        QVERIFY(checker->Spell(u"blorb"));
        checker->AddWord(QStringLiteral("zork"));
        QCOMPARE(ReadAll(list), QByteArray("blorb\nzork\n"));
        QVERIFY(!QFile::exists(TQORPersonalWords::DefaultFileName()));

        checker->setObjectName(QStringLiteral("Checker"));
        checker->SetUsePersonalWords(false);
        const QString text = TComponentWriter::WriteToString(checker.get());
        QVERIFY2(text.contains(QStringLiteral("PersonalWordsFile = '")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("UsePersonalWords = False")), qPrintable(text));

        TQORSpellChecker back;
        TComponentReader::ReadFromString(text, &back);
        QCOMPARE(back.PersonalWordsFile(), list);
        QVERIFY(!back.UsePersonalWords());

        // The default is not written.
        TQORSpellChecker plain;
        plain.setObjectName(QStringLiteral("Plain"));
        QVERIFY(!TComponentWriter::WriteToString(&plain).contains(QStringLiteral("Personal")));
    }

    // A stored form naming a list that has gone: the rest is read, and the error names the file.
    void streamedFileMissing()
    {
        const QString gone = Path(QStringLiteral("gone.txt"));
        auto checker = MakeChecker();
        checker->setObjectName(QStringLiteral("Checker"));
        checker->SetPersonalWordsFile(gone); // not there yet: no error outside loading
        checker->SetLiveSpellColor(0x00FF00);
        const QString text = TComponentWriter::WriteToString(checker.get());
        TQORSpellChecker back;
        try {
            TComponentReader::ReadFromString(text, &back);
            QFAIL("no error");
        } catch (const EFOpenError& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(gone), e.what());
        }
        QCOMPARE(back.LiveSpellColor(), TColor(0x00FF00));
        QCOMPARE(back.PersonalWordsFile(), gone);
        QCOMPARE(ActiveIds(back), QStringList{QStringLiteral("org.test.p::en_US")});
    }

    void configuration()
    {
        const QString list = Path(QStringLiteral("mine.txt"));
        WriteAll(list, "blorb\n");
        auto checker = MakeChecker();
        checker->SetPersonalWordsFile(list);
        QBuffer stored;
        stored.open(QIODevice::ReadWrite);
        checker->SaveConfig(stored);
        QVERIFY2(stored.data().contains("[PersonalWords]\r\nFile=" + list.toUtf8() + "\r\n"), stored.data().constData());

        TQORSpellChecker back;
        stored.seek(0);
        back.LoadConfig(stored);
        QCOMPARE(back.PersonalWordsFile(), list);
        QVERIFY(back.Spell(u"blorb"));

        // The list has gone since: everything else loads, then the error names the file.
        QVERIFY(QFile::remove(list));
        TQORSpellChecker again;
        stored.seek(0);
        try {
            again.LoadConfig(stored);
            QFAIL("no error");
        } catch (const EFOpenError& e) {
            QVERIFY2(QString::fromUtf8(e.what()).startsWith(list + QStringLiteral(": ")), e.what());
        }
        QCOMPARE(FileStates(again), QStringList{FPackage + QStringLiteral("=1")});
        QCOMPARE(ActiveIds(again), QStringList{QStringLiteral("org.test.p::en_US")});
        QCOMPARE(again.PersonalWordsFile(), list);
        again.AddWord(QStringLiteral("back"));
        QCOMPARE(ReadAll(list), QByteArray("back\n"));

        // A checker with the default list saves nothing about it, and loading that restores
        // the default.
        TQORSpellChecker plain;
        QBuffer none;
        none.open(QIODevice::ReadWrite);
        plain.SaveConfig(none);
        QVERIFY(!none.data().contains("Personal"));
        none.seek(0);
        again.LoadConfig(none);
        QVERIFY(again.PersonalWordsFile().isEmpty());
        QVERIFY(again.UsePersonalWords());
    }

    // A handler of WordAccepted or SpellChanged may delete the checker: nothing is told after it.
    void handlerDeletesTheChecker_data()
    {
        QTest::addColumn<int>("action");
        QTest::newRow("add") << 0;
        QTest::newRow("add in background") << 1;
        QTest::newRow("ignore") << 2;
        QTest::newRow("other file") << 3;
    }
    void handlerDeletesTheChecker()
    {
        QFETCH(int, action);
        QPointer<TQORSpellChecker> checker = MakeChecker().release();
        int told = 0;
        const auto deleteIt = [&] {
            // Its destructor tells of the dictionaries it closes.
            if (told++ == 0)
                delete checker.data();
        };
        connect(checker, &TQORSpellBase::WordAccepted, this, deleteIt);
        connect(checker, &TQORSpellBase::SpellChanged, this, deleteIt);
        const QString word = QStringLiteral("blorb");
        switch (action) {
        case 0: checker->AddWord(word); break;
        case 1: checker->DoAddWord(word); break;
        case 2: checker->IgnoreWord(word); break;
        default: checker->SetPersonalWordsFile(Path(QStringLiteral("other.txt"))); break;
        }
        QVERIFY(!checker);
    }

    // A background add that failed is dropped by the next change of the list, and told after
    // it, so that a handler may change the list's file without pulling it from under the change.
    void failedBackgroundAddBeforeAChange()
    {
        WriteAll(Path(QStringLiteral("plainfile")), "");
        auto checker = MakeChecker();
        checker->SetPersonalWordsFile(Path(QStringLiteral("plainfile/words.txt")));
        checker->DoAddWord(QStringLiteral("blorb"));
        QVERIFY(checker->Spell(u"blorb"));
        const QString other = Path(QStringLiteral("other.txt"));
        bool moved = false;
        connect(checker.get(), &TQORSpellBase::SpellChanged, this, [&] {
            if (!std::exchange(moved, true))
                checker->SetPersonalWordsFile(other);
        });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("plainfile")));
        QVERIFY_THROWS_EXCEPTION(EFCreateError, checker->RemoveWord(QStringLiteral("blorb")));
        QVERIFY(!checker->Spell(u"blorb"));
        QTRY_COMPARE(checker->PersonalWordsFile(), other);
    }

    // A refused list accepts nothing, says why, and is never written.
    void refusedListInTheChecker()
    {
        const QString list = Path(QStringLiteral("latin1.txt"));
        WriteAll(list, "caf\xe9\n");
        auto checker = MakeChecker();
        QVERIFY_THROWS_EXCEPTION(EFOpenError, checker->SetPersonalWordsFile(list));
        QVERIFY(!checker->Spell(u"spelll"));
        QVERIFY_THROWS_EXCEPTION(EFOpenError, checker->AddWord(QStringLiteral("word")));
        QCOMPARE(ReadAll(list), QByteArray("caf\xe9\n"));
    }
};

QTEST_GUILESS_MAIN(tst_CheckerPersonal)
#include "tst_checkerpersonal.moc"
