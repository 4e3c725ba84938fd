#include "PackageFixture.h"

#include "SpellChecker/TQORDictionary.h"
#include "SpellChecker/TQORSpellChecker.h"
#include "platform/Exception.h"
#include "platform/TComponentReader.h"
#include "platform/TComponentWriter.h"

#include <QBuffer>
#include <QtTest>

using namespace CheckerState;

class tst_Streaming : public QObject
{
    Q_OBJECT

    PackageFixture fixture;
    QString a;      // org.test.a: en_US, hyph_en
    QString b;      // org.test.b: de_DE
    QString broken;
    const QString enUS = QStringLiteral("org.test.a::en_US");
    const QString hyphEn = QStringLiteral("org.test.a::hyph_en");
    const QString deDE = QStringLiteral("org.test.b::de_DE");

private slots:
    void initTestCase();
    void writesTheCheckerForm();
    void roundTrip_data();
    void roundTrip();
    void readingWithoutActiveDicts();
    void errors();
};

void tst_Streaming::initTestCase()
{
    const PackageFixture::Standard packages = fixture.PackStandard();
    a = packages.a;
    b = packages.b;
    broken = packages.broken;
}

// FileName only when set, Active only when true, LiveSpellColor only when not 255, and
// "ActiveDicts" only when a dictionary is active, after Files.
void tst_Streaming::writesTheCheckerForm()
{
    TQORSpellChecker fresh;
    QCOMPARE(TComponentWriter::WriteToString(&fresh), QStringLiteral("object TQORSpellChecker\n  Files = <>\nend\n"));

    TQORSpellChecker checker;
    checker.setObjectName(QStringLiteral("SpellChecker1"));
    AddFile(checker, a, true);
    AddFile(checker, b, false);
    checker.Files()->Add();
    checker.SetLiveSpellColor(65280);
    checker.DictSet().ActivateIds({enUS, hyphEn});
    QCOMPARE(TComponentWriter::WriteToString(&checker),
             QStringLiteral("object SpellChecker1: TQORSpellChecker\n"
                            "  Files = <\n"
                            "    item\n"
                            "      FileName = '%1'\n"
                            "      Active = True\n"
                            "    end\n"
                            "    item\n"
                            "      FileName = '%2'\n"
                            "    end\n"
                            "    item\n"
                            "    end>\n"
                            "  LiveSpellColor = 65280\n"
                            "  ActiveDicts = (\n"
                            "    'org.test.a::en_US'\n"
                            "    'org.test.a::hyph_en')\n"
                            "end\n")
                 .arg(a, b));

    checker.SetLiveSpellColor(255);
    checker.DictSet().ActivateIds({});
    const QString plain = TComponentWriter::WriteToString(&checker);
    QVERIFY2(!plain.contains(QStringLiteral("LiveSpellColor")) && !plain.contains(QStringLiteral("ActiveDicts")), qPrintable(plain));
}

void tst_Streaming::roundTrip_data()
{
    QTest::addColumn<bool>("designing");
    QTest::newRow("running") << false;
    QTest::newRow("design mode") << true;
}

// The files open as they are read, before "ActiveDicts" activates their dictionaries; in
// design mode the dictionaries become active without being loaded into the engine.
void tst_Streaming::roundTrip()
{
    QFETCH(bool, designing);

    TQORSpellChecker source;
    source.setObjectName(QStringLiteral("Checker"));
    AddFile(source, b, true);
    AddFile(source, broken, false);
    AddFile(source, a, true);
    source.SetLiveSpellColor(0x00123456);
    source.DictSet().ActivateIds({deDE, hyphEn});

    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    TComponentWriter::Write(buffer, &source);
    buffer.seek(0);

    TQORSpellChecker target;
    target.SetDesigning(designing);
    AddFile(target, a, true);
    target.DictSet().ActivateIds({enUS});
    TComponentReader::Read(buffer, &target);

    QCOMPARE(target.objectName(), QStringLiteral("Checker"));
    QCOMPARE(FileStates(target), FileStates(source));
    QCOMPARE(ActiveIds(target), (QStringList{deDE, hyphEn}));
    QCOMPARE(target.LiveSpellColor(), TColor(0x00123456));
    QCOMPARE(target.ComponentState(), designing ? TComponentState(csDesigning) : TComponentState());
    for (const TQORDictionary* dict : target.Dictionaries())
        QCOMPARE(dict->RealActive(), dict->Active() && !designing);
    QCOMPARE(target.DictSet().Spell().size(), designing ? 0 : 1);
    QCOMPARE(TComponentWriter::WriteToString(&target), TComponentWriter::WriteToString(&source));
}

// Without "ActiveDicts" the dictionaries stay as opening their files left them: inactive.
void tst_Streaming::readingWithoutActiveDicts()
{
    TQORSpellChecker checker;
    TComponentReader::ReadFromString(QStringLiteral("object TQORSpellChecker\n"
                                                    "  Files = <\n"
                                                    "    item\n"
                                                    "      FileName = '%1'\n"
                                                    "      Active = True\n"
                                                    "    end>\n"
                                                    "end\n")
                                         .arg(a),
                                     &checker);
    QCOMPARE(FileStates(checker), QStringList{a + "=1"});
    QCOMPARE(checker.Dictionaries().size(), 2);
    QCOMPARE(ActiveIds(checker), QStringList{});
    QCOMPARE(checker.LiveSpellColor(), TColor(255));
}

void tst_Streaming::errors()
{
    TQORSpellChecker checker;
    try {
        TComponentReader::ReadFromString(QStringLiteral("object TQORSpellChecker\n  Files = <>\n  LiveSpellColor = clRed\nend\n"), &checker);
        QFAIL("a colour name was accepted");
    } catch (const EReadError& e) {
        QCOMPARE(e.Line(), 3);
    }
    try {
        TComponentReader::ReadFromString(QStringLiteral("object TQORSpellChecker\n  About = 'x'\nend\n"), &checker);
        QFAIL("an unstored property was read");
    } catch (const EReadError& e) {
        QCOMPARE(e.Line(), 2);
    }

    // A package that cannot be opened raises its own error, not a format error; the files
    // before it stay, and "ActiveDicts" is not reached.
    const QString text = QStringLiteral("object TQORSpellChecker\n"
                                        "  Files = <\n"
                                        "    item\n"
                                        "      FileName = '%1'\n"
                                        "      Active = True\n"
                                        "    end\n"
                                        "    item\n"
                                        "      FileName = '%2'\n"
                                        "      Active = True\n"
                                        "    end>\n"
                                        "  ActiveDicts = (\n"
                                        "    'org.test.a::en_US')\n"
                                        "end\n")
                             .arg(a, broken);
    try {
        TComponentReader::ReadFromString(text, &checker);
        QFAIL("a broken package opened");
    } catch (const EReadError& e) {
        QFAIL(e.what());
    } catch (const Exception&) {
    }
    QCOMPARE(FileStates(checker), (QStringList{a + "=1", broken + "=0"}));
    QCOMPARE(ActiveIds(checker), QStringList{});
    QCOMPARE(checker.ComponentState(), TComponentState());
}

QTEST_GUILESS_MAIN(tst_Streaming)
#include "tst_streaming.moc"
