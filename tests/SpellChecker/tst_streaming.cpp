/*
 * Tests how TQORSpellChecker is written to its text form by TComponentWriter and read back by
 * TComponentReader. Each test builds checkers from the package paths packed once in initTestCase
 * and streams them through a string or a QBuffer. It then compares the file states, active
 * dictionary ids, colour and component state on the far side. The failure cases check which
 * exception comes out, its line or message, and what state the target checker keeps after a read
 * that fails.
 */
#include "PackageFixture.h"

#include "SpellChecker/TQORDictionary.h"
#include "SpellChecker/TQORSpellChecker.h"
#include "platform/Exception.h"
#include "platform/TComponentReader.h"
#include "platform/TComponentWriter.h"

#include <QBuffer>
#include <QtTest>

using namespace CheckerState;

// Holds the package paths shared by every test and the qualified dictionary ids, each joining a
// package name from the field comments with a dictionary name by "::".
class tst_Streaming : public QObject
{
    Q_OBJECT

    PackageFixture fixture;
    QString a;      // org.test.a: en_US, hyph_en
    QString b;      // org.test.b: de_DE
    // Path of the package that cannot be opened; trying to open it raises "Not a zip archive".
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
    void unopenablePackageKeepsTheRest();
    void cutText_data();
    void cutText();
};

// QtTest runs this once before the first test, so each test reuses the same packed files.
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
    // An unnamed checker writes only its class after "object", and Files is written even when
    // empty.
    TQORSpellChecker fresh;
    QCOMPARE(TComponentWriter::WriteToString(&fresh), QStringLiteral("object TQORSpellChecker\n  Files = <>\nend\n"));

    TQORSpellChecker checker;
    checker.setObjectName(QStringLiteral("SpellChecker1"));
    AddFile(checker, a, true);
    AddFile(checker, b, false);
    // An item with no file name is still written, as a bare item/end pair.
    checker.Files()->Add();
    // 65280 differs from the default 255, so the colour is written.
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

    // Setting the colour back to 255 and activating nothing must drop both properties from the
    // text.
    checker.SetLiveSpellColor(255);
    checker.DictSet().ActivateIds({});
    const QString plain = TComponentWriter::WriteToString(&checker);
    QVERIFY2(!plain.contains(QStringLiteral("LiveSpellColor")) && !plain.contains(QStringLiteral("ActiveDicts")), qPrintable(plain));
}

void tst_Streaming::roundTrip_data()
{
    // Each row runs roundTrip once, first with a running checker, then in design mode.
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
    // The broken package is added inactive, so its item is written without Active and reading it
    // back does not fail.
    AddFile(source, broken, false);
    AddFile(source, a, true);
    source.SetLiveSpellColor(0x00123456);
    source.DictSet().ActivateIds({deDE, hyphEn});

    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    TComponentWriter::Write(buffer, &source);
    // Writing leaves the position at the end of the buffer; without seeking back the reader would
    // find no text.
    buffer.seek(0);

    TQORSpellChecker target;
    target.SetDesigning(designing);
    // The target starts with its own open file and en_US active, so the checks below show that
    // reading replaces these rather than merging them.
    AddFile(target, a, true);
    target.DictSet().ActivateIds({enUS});
    TComponentReader::Read(buffer, &target);

    QCOMPARE(target.objectName(), QStringLiteral("Checker"));
    QCOMPARE(FileStates(target), FileStates(source));
    QCOMPARE(ActiveIds(target), (QStringList{deDE, hyphEn}));
    QCOMPARE(target.LiveSpellColor(), TColor(0x00123456));
    // Reading leaves no state flag behind other than the designing flag set before it.
    QCOMPARE(target.ComponentState(), designing ? TComponentState(csDesigning) : TComponentState());
    for (const TQORDictionary* dict : target.Dictionaries())
        QCOMPARE(dict->RealActive(), dict->Active() && !designing);
    // Of the two active ids only de_DE is a spelling dictionary, so the engine's spelling list
    // holds one entry when running and none in design mode.
    QCOMPARE(target.DictSet().Spell().size(), designing ? 0 : 1);
    // Writing the target gives exactly the source's text, so nothing was lost on the way.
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
    // Opening package a yields its two dictionaries, en_US and hyph_en, even though neither
    // becomes active.
    QCOMPARE(checker.Dictionaries().size(), 2);
    QCOMPARE(ActiveIds(checker), QStringList{});
    // An absent LiveSpellColor leaves the default 255.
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
}

// A package that cannot be opened raises its own error, not a format error, and only after
// every file item was read and "ActiveDicts" applied: the next save of the component keeps them.
void tst_Streaming::unopenablePackageKeepsTheRest()
{
    const QString text = QStringLiteral("object TQORSpellChecker\n"
                                        "  Files = <\n"
                                        "    item\n"
                                        "      FileName = '%1'\n"
                                        "      Active = True\n"
                                        "    end\n"
                                        "    item\n"
                                        "      FileName = '%2'\n"
                                        "      Active = True\n"
                                        "    end\n"
                                        "    item\n"
                                        "      FileName = '%3'\n"
                                        "      Active = True\n"
                                        "    end>\n"
                                        "  ActiveDicts = (\n"
                                        "    'org.test.b::de_DE'\n"
                                        "    'org.test.a::en_US')\n"
                                        "end\n")
                             .arg(a, broken, b);
    TQORSpellChecker checker;
    try {
        TComponentReader::ReadFromString(text, &checker);
        QFAIL("a broken package opened");
    } catch (const EReadError& e) {
        // A format error here would mean the bad archive was reported as bad text; it fails the
        // test with its own message.
        QFAIL(e.what());
    } catch (const Exception& e) {
        QCOMPARE(e.Message(), broken + QStringLiteral(": Not a zip archive"));
    }
    // The broken file ends up "=0" because it could not be opened, while a and b on either side of
    // it stay open.
    QCOMPARE(FileStates(checker), (QStringList{a + "=1", broken + "=0", b + "=1"}));
    QCOMPARE(ActiveIds(checker), (QStringList{deDE, enUS}));
    // The component state is cleared even though the read ended in an exception.
    QCOMPARE(checker.ComponentState(), TComponentState());
    // The saved text matches the input except for the broken item's Active line, which drops
    // because that file is now inactive.
    QCOMPARE(TComponentWriter::WriteToString(&checker),
             QString(text).replace(QStringLiteral("'%1'\n      Active = True\n").arg(broken), QStringLiteral("'%1'\n").arg(broken)));
}

void tst_Streaming::cutText_data()
{
    QTest::addColumn<QString>("cutAfter"); // the text ends after the first occurrence of this
    QTest::addColumn<QString>("message");

    QTest::newRow("inside the ActiveDicts list") << "'org.test.b::de_DE'" << "Line 12: \")\" expected but the end of the text found";
    QTest::newRow("inside an id") << "'org.test.a::en" << "Line 13: Unterminated string";
    QTest::newRow("after the first file") << "    end\n" << "Line 7: \">\" expected but the end of the text found";
    QTest::newRow("before the final end") << "en_US')\n" << "Line 14: Property name expected but the end of the text found";
}

// A text cut short is refused before any of it is applied: the checker keeps its files and its
// active dictionaries.
void tst_Streaming::cutText()
{
    QFETCH(QString, cutAfter);
    QFETCH(QString, message);

    TQORSpellChecker source;
    AddFile(source, a, true);
    AddFile(source, b, true);
    source.DictSet().ActivateIds({deDE, enUS});
    const QString text = TComponentWriter::WriteToString(&source);
    // indexOf gives -1 when cutAfter is absent, which the check below turns into a test failure
    // instead of a meaningless cut.
    const qsizetype cut = text.indexOf(cutAfter);
    QVERIFY(cut > 0);

    TQORSpellChecker target;
    AddFile(target, a, true);
    target.DictSet().ActivateIds({hyphEn});
    try {
        // The kept text runs through the end of the first occurrence of cutAfter.
        TComponentReader::ReadFromString(text.left(cut + cutAfter.size()), &target);
        QFAIL("a cut text was read");
    } catch (const EReadError& e) {
        QCOMPARE(e.Message(), message);
    }
    // The target's own file and its hyph_en activation survive unchanged, and no state flag is
    // left set.
    QCOMPARE(FileStates(target), QStringList{a + "=1"});
    QCOMPARE(ActiveIds(target), QStringList{hyphEn});
    QCOMPARE(target.ComponentState(), TComponentState());
}

// Runs the tests with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(tst_Streaming)
#include "tst_streaming.moc"
