/*
 * Tests saving and loading a spell checker's configuration, which files are open and which
 * dictionaries are active, to four targets: a stream, a whole file, a section pair inside an INI
 * file, and a registry key. Because init points XDG_CONFIG_HOME into each test's temporary folder,
 * the registry key ends up as an INI file there. initTestCase builds the shared packages once, and
 * init gives every test a fresh folder and file path. The helpers fill a checker, feed text
 * through a QBuffer and pick a target by name, so data-driven tests run one body per target.
 * Results are compared through FileStates ("path=1" or "path=0" per file item) and ActiveIds.
 */
#include "PackageFixture.h"
#include "TestFiles.h"

#include "SpellChecker/TQORDictionary.h"
#include "SpellChecker/TQORSpellChecker.h"
#include "platform/Exception.h"

#include <QBuffer>
#include <QFile>
#include <QtTest>

#include <unistd.h>

using Dict = PackageFixture::Dict;
using namespace TestFiles;
using namespace CheckerState;

namespace {

// Wraps a key in double quotes and doubles each quote inside it, the form saved keys take: we"ird
// becomes "we""ird".
QString Quoted(const QString& AKey)
{
    return u'"' + QString(AKey).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Sets active dictionaries through the checker's dictionary set; ids are the package identifier,
// "::", then the dictionary name.
void Activate(TQORSpellChecker& AChecker, const QStringList& AIds)
{
    AChecker.DictSet().ActivateIds(AIds);
}

} // namespace

// Every slot gets a new temporary folder from init, while the packages built in initTestCase are
// shared by all slots.
class tst_Config : public QObject
{
    Q_OBJECT

    PackageFixture fixture;
    QString a;       // org.test.a: en_US (spelling), hyph_en (hyphenation)
    QString b;       // org.test.b: de_DE (spelling)
    QString broken;  // no package at all
    const QString enUS = QStringLiteral("org.test.a::en_US");
    const QString hyphEn = QStringLiteral("org.test.a::hyph_en");
    const QString deDE = QStringLiteral("org.test.b::de_DE");
    // Recreated by init before each test, so files one test writes never reach the next.
    std::unique_ptr<QTemporaryDir> FDir;
    QString FPath; // the file of the "file" and "ini" targets
    // Key of the "registry" target; with XDG_CONFIG_HOME set by init it is stored as
    // config/Software/QorTest/Checker.ini inside FDir, as roundTrip checks.
    const QString FKey = QStringLiteral("Software\\QorTest\\Checker");

    // %1 and %2 stand for the two package paths; a line may hold either one alone.
    QString Paths(QString ALine) const
    {
        // Each placeholder is replaced wherever it occurs, so expected lines can be written in
        // _data functions before the package paths are known.
        return ALine.replace(QStringLiteral("%1"), a).replace(QStringLiteral("%2"), b);
    }
    // Both packages open, every dictionary active.
    void FillEverything(TQORSpellChecker& AChecker)
    {
        // A known starting state of two open files and three active ids, so a load's effect shows
        // as what changed from it.
        AddFile(AChecker, a, true);
        AddFile(AChecker, b, true);
        Activate(AChecker, {enUS, hyphEn, deDE});
        QCOMPARE(ActiveIds(AChecker).size(), 3);
    }
    void Load(TQORSpellChecker& AChecker, const QByteArray& AText, bool ALoadFiles)
    {
        // A copy is taken because QBuffer needs a non-const QByteArray; it lives until LoadConfig
        // has read the buffer.
        QByteArray text = AText;
        QBuffer buffer(&text);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        AChecker.LoadConfig(buffer, ALoadFiles);
    }
    // The four targets: "stream" (ABuffer), "file" and "ini" (FPath, the latter with prefix
    // "P"), "registry" (FKey).
    void SaveTo(TQORSpellChecker& AChecker, const QString& ATarget, QBuffer& ABuffer)
    {
        // Any target name other than the first three falls through to the registry; every save
        // here passes true, so the Files section is written too.
        if (ATarget == u"stream")
            AChecker.SaveConfig(ABuffer, true);
        else if (ATarget == u"file")
            AChecker.SaveConfig(FPath, true);
        else if (ATarget == u"ini")
            AChecker.SaveConfigIni(FPath, QStringLiteral("P"), true);
        else
            AChecker.SaveConfigReg(FKey, true);
    }
    void LoadFrom(TQORSpellChecker& AChecker, const QString& ATarget, QBuffer& ABuffer)
    {
        // Rewinds the buffer SaveTo left at its end, so a stream load starts at the first byte;
        // the other targets ignore the buffer.
        ABuffer.seek(0);
        if (ATarget == u"stream")
            AChecker.LoadConfig(ABuffer, true);
        else if (ATarget == u"file")
            AChecker.LoadConfig(FPath, true);
        else if (ATarget == u"ini")
            AChecker.LoadConfigIni(FPath, QStringLiteral("P"), true);
        else
            AChecker.LoadConfigReg(FKey, true);
    }
    // Shared by roundTrip and unstorableDictionaryIdIsLeftOut so both cover every target; only the
    // "INI file" row's name differs from its value "ini".
    static void AddTargets()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("stream") << "stream";
        QTest::newRow("file") << "file";
        QTest::newRow("INI file") << "ini";
        QTest::newRow("registry") << "registry";
    }

private slots:
    void initTestCase();
    void init();

    void streamForm_data();
    void streamForm();
    void saveWithoutFilesErasesOldFilesSection_data();
    void saveWithoutFilesErasesOldFilesSection();
    void load_data();
    void load();
    void values_data();
    void values();
    void fileNamesDifferingInCase();
    void equalFileNames();
    void keysWithQuotesAndEquals();
    void sectionPrefixes();
    void roundTrip_data();
    void roundTrip();
    void unopenablePackageKeepsTheRest_data();
    void unopenablePackageKeepsTheRest();
    void firstErrorIsRaised_data();
    void firstErrorIsRaised();
    void handlerDeletesFilesWhileLoading();
    void notAConfiguration_data();
    void notAConfiguration();
    void iniFileWithCharacterCutAfterHeader_data();
    void iniFileWithCharacterCutAfterHeader();
    void unstorableFileNameLeavesOldConfig();
    void unstorableDictionaryIdIsLeftOut_data();
    void unstorableDictionaryIdIsLeftOut();
    void saveIntoReadOnlyFolder_data();
    void saveIntoReadOnlyFolder();
    void missingSources();
};

void tst_Config::initTestCase()
{
    // Built once for the class; tests that need other packages pack their own into FDir.
    const PackageFixture::Standard packages = fixture.PackStandard();
    a = packages.a;
    b = packages.b;
    broken = packages.broken;
}

void tst_Config::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    // Sends the per-user config location into the fresh folder, so the registry target writes
    // there and never into the real user's settings.
    qputenv("XDG_CONFIG_HOME", FDir->filePath(QStringLiteral("config")).toUtf8());
    // Reset for each test because saveIntoReadOnlyFolder moves FPath into a locked folder.
    FPath = FDir->filePath(QStringLiteral("config.ini"));
}

void tst_Config::streamForm_data()
{
    QTest::addColumn<bool>("saveFiles");
    QTest::addColumn<bool>("withFiles");
    QTest::addColumn<QStringList>("lines"); // %1, %2: the two file names

    // b is added inactive and so is written with 0; only en_US is active, so hyph_en and de_DE get
    // no entries.
    QTest::newRow("files and dictionaries")
        << true << true
        << QStringList{"[Files]", "\"%1\"=1", "\"%2\"=0", "", "[Dictionaries]", "\"org.test.a::en_US\"=1", ""};
    // Passing false for saving files drops the Files section entirely.
    QTest::newRow("without files") << false << true << QStringList{"[Dictionaries]", "\"org.test.a::en_US\"=1", ""};
    // No files and no active dictionaries: the expected bytes after "keep" are what Crlf gives for
    // no lines.
    QTest::newRow("nothing to save") << true << false << QStringList{};
}

// The byte form: mark, CR LF, a header, quoted keys, an empty line after each section.
void tst_Config::streamForm()
{
    QFETCH(bool, saveFiles);
    QFETCH(bool, withFiles);
    QFETCH(QStringList, lines);

    TQORSpellChecker checker;
    if (withFiles) {
        AddFile(checker, a, true);
        AddFile(checker, b, false);
        Activate(checker, {enUS});
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Bytes already in the stream must stay ahead of the saved text, which shows SaveConfig writes
    // at the current position without rewinding or truncating.
    buffer.write("keep");
    checker.SaveConfig(buffer, saveFiles);
    for (QString& line : lines)
        line = Paths(line);
    QCOMPARE(buffer.data(), "keep" + Crlf(lines));
}

void tst_Config::saveWithoutFilesErasesOldFilesSection_data()
{
    QTest::addColumn<bool>("registry");
    QTest::newRow("INI file") << false;
    QTest::newRow("registry key") << true;
}

void tst_Config::saveWithoutFilesErasesOldFilesSection()
{
    QFETCH(bool, registry);

    const QString path = registry ? FDir->filePath(QStringLiteral("config/Software/Test/App.ini"))
                                  : FDir->filePath(QStringLiteral("app.ini"));
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    // The Window section belongs to another part of the application and must survive; the old
    // Files and Dictionaries sections are the ones the save removes or replaces.
    WriteAll(path, Crlf({"[Window]", "Width=640", "", "[Files]", "\"/old.oxt\"=1", "", "[Dictionaries]", "\"old::x\"=1", ""}));

    TQORSpellChecker checker;
    AddFile(checker, a, true);
    Activate(checker, {hyphEn});
    if (registry)
        checker.SaveConfigReg(QStringLiteral("Software\\Test\\App"), false);
    else
        checker.SaveConfigIni(path, QString(), false);
    // With saveFiles false the old Files section is removed rather than left stale, and
    // Dictionaries now holds only the active hyph_en.
    QCOMPARE(ReadAll(path), Crlf({"[Window]", "Width=640", "", "[Dictionaries]", "\"org.test.a::hyph_en\"=1", ""}));
}

void tst_Config::load_data()
{
    QTest::addColumn<QStringList>("lines"); // %1, %2: the two file names
    QTest::addColumn<bool>("loadFiles");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("ids");

    // loadFiles true with no Files section means no files at all, so en_US has no package left and
    // no id stays active.
    QTest::newRow("no files section: no files")
        << QStringList{"[Dictionaries]", "\"org.test.a::en_US\"=1"} << true << QStringList{} << QStringList{};
    QTest::newRow("no dictionaries section: every dictionary inactive")
        << QStringList{"[Files]", "\"%1\"=1", "\"%2\"=0"} << true << QStringList{"%1=1", "%2=0"} << QStringList{};
    // Files come back in the section's order, b before a, and the two listed dictionaries are the
    // only active ones.
    QTest::newRow("files reopened, dictionaries applied")
        << QStringList{"[Files]", "\"%2\"=1", "\"%1\"=1", "[Dictionaries]", "\"org.test.b::de_DE\"=1", "\"org.test.a::hyph_en\"=1"}
        << true << QStringList{"%2=1", "%1=1"} << QStringList{"org.test.b::de_DE", "org.test.a::hyph_en"};
    // With loadFiles false the Files section is ignored and both files stay open from
    // FillEverything; EN_US does not match en_US and nobody::x names no loaded dictionary, so only
    // de_DE is active.
    QTest::newRow("files not loaded: only which dictionaries are active")
        << QStringList{"[Files]", "\"%2\"=0", "[Dictionaries]", "\"org.test.b::de_DE\"=1", "\"org.test.a::EN_US\"=1", "\"nobody::x\"=1"}
        << false << QStringList{"%1=1", "%2=1"} << QStringList{"org.test.b::de_DE"};
    // Empty input is an empty configuration, not an error: every file is dropped.
    QTest::newRow("empty text") << QStringList{} << true << QStringList{} << QStringList{};
    // Adds a ';' comment line, blanks around headers, keys and values, and headers in other cases.
    QTest::newRow("tolerant reader: LF, blanks, comments, case of sections")
        << QStringList{"; saved by hand", "  [ files ]  ", " \"%1\" = 1 ", "", "[DICTIONARIES]", "\"org.test.a::en_US\"=1"}
        << true << QStringList{"%1=1"} << QStringList{"org.test.a::en_US"};
}

void tst_Config::load()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, loadFiles);
    QFETCH(QStringList, files);
    QFETCH(QStringList, ids);

    TQORSpellChecker checker;
    FillEverything(checker);
    QString text;
    // Lines are joined with bare LF, not CR LF, so every row also checks that LF endings are read.
    for (const QString& line : std::as_const(lines))
        text += Paths(line) + u'\n';
    Load(checker, text.toUtf8(), loadFiles);
    for (QString& file : files)
        file = Paths(file);
    QCOMPARE(FileStates(checker), files);
    QCOMPARE(ActiveIds(checker), ids);
}

void tst_Config::values_data()
{
    QTest::addColumn<QString>("value"); // null: no entry
    QTest::addColumn<bool>("on");

    // A value counts as on when it is a nonzero integer: 2 and -1 are on, while x, True, an empty
    // value and a missing entry are off.
    QTest::newRow("1") << "1" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("2") << "2" << true;
    QTest::newRow("-1") << "-1" << true;
    QTest::newRow("x") << "x" << false;
    QTest::newRow("True") << "True" << false;
    QTest::newRow("empty") << "" << false;
    // A null string leaves the entries for a and en_US out altogether, unlike the empty-value row.
    QTest::newRow("missing") << QString() << false;
}

// The same rule for a file's open state and a dictionary's active state.
void tst_Config::values()
{
    QFETCH(QString, value);
    QFETCH(bool, on);

    TQORSpellChecker checker;
    FillEverything(checker);
    QStringList lines{"[Files]", Quoted(b) + "=1", "[Dictionaries]", "\"org.test.b::de_DE\"=1"};
    if (!value.isNull()) {
        // Inserting at index 1 puts a's entry under the Files header ahead of b's; en_US goes
        // after de_DE.
        lines.insert(1, Quoted(a) + u'=' + value);
        lines.append(Quoted(enUS) + u'=' + value);
    }
    Load(checker, Crlf(lines), true);
    // When a's entry is missing, loading with files drops a and leaves only b; with value 0, a
    // stays as an item marked 0.
    QStringList files{b + "=1"};
    if (!value.isNull())
        files.prepend(a + (on ? "=1" : "=0"));
    // de_DE is always active, and en_US is active exactly when the value counts as on.
    const QStringList ids = on ? QStringList{deDE, enUS} : QStringList{deDE};
    QCOMPARE(FileStates(checker), files);
    QCOMPARE(ActiveIds(checker), ids);

    // Files kept: only the dictionaries change.
    TQORSpellChecker other;
    FillEverything(other);
    // With loadFiles false both files stay open, so the same values alone decide the same ids.
    Load(other, Crlf(lines), false);
    QCOMPARE(ActiveIds(other), ids);
}

// Paths that differ only in case are two files here; both survive a save and a load.
void tst_Config::fileNamesDifferingInCase()
{
    // Two packages whose file names differ only in the case of the first letter, each with one
    // spelling dictionary.
    const QString upper = fixture.Pack(QStringLiteral("Case.oxt"), QStringLiteral("org.test.upper"),
                                       {{TQORDictKind::dkSpell, QStringLiteral("en_GB"), {QStringLiteral("colour")}}});
    const QString lower = fixture.Pack(QStringLiteral("case.oxt"), QStringLiteral("org.test.lower"),
                                       {{TQORDictKind::dkSpell, QStringLiteral("en_AU"), {QStringLiteral("mate")}}});
    TQORSpellChecker checker;
    AddFile(checker, upper, true);
    AddFile(checker, lower, false);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    checker.SaveConfig(buffer, true);
    QCOMPARE(buffer.data(), Crlf({"[Files]", Quoted(upper) + "=1", Quoted(lower) + "=0", ""}));

    // Item 1 is the lower-case file, added second; activating it before the load shows the load
    // sets it back to 0 from its own entry.
    checker.Files()->Items(1)->SetActive(true);
    buffer.seek(0);
    checker.LoadConfig(buffer, true);
    QCOMPARE(FileStates(checker), (QStringList{upper + "=1", lower + "=0"}));
}

// Equal names make one entry with the later item's state, which loads as one file.
void tst_Config::equalFileNames()
{
    TQORSpellChecker checker;
    AddFile(checker, a, true);
    AddFile(checker, b, true);
    // a appears a second time, now inactive.
    AddFile(checker, a, false);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    checker.SaveConfig(buffer, true);
    // One entry for a, in the first item's place but carrying the later item's 0.
    QCOMPARE(buffer.data(), Crlf({"[Files]", Quoted(a) + "=0", Quoted(b) + "=1", ""}));
    buffer.seek(0);
    checker.LoadConfig(buffer, true);
    // Loading that entry yields a single item for a.
    QCOMPARE(FileStates(checker), (QStringList{a + "=0", b + "=1"}));
}

// A key written by hand without quotes is taken as it is; a quoted one may hold quotes and "=".
void tst_Config::keysWithQuotesAndEquals()
{
    // A copy of package a under a name holding a quote and '=', so it still opens as a package.
    QVERIFY(QFile::copy(a, FDir->filePath(QStringLiteral("we\"ird=name.oxt"))));
    const QString weird = FDir->filePath(QStringLiteral("we\"ird=name.oxt"));

    TQORSpellChecker checker;
    // These keys are unquoted, as if typed by hand.
    Load(checker, Crlf({"[Files]", a + "=1", "[Dictionaries]", enUS + "=1"}), true);
    QCOMPARE(FileStates(checker), QStringList{a + "=1"});
    QCOMPARE(ActiveIds(checker), QStringList{enUS});

    // Renames the loaded item to the odd path so the next save must quote it.
    checker.Files()->Items(0)->SetFileName(weird);
    checker.Files()->Items(0)->SetActive(true);
    Activate(checker, {hyphEn});
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    checker.SaveConfig(buffer, true);
    // The quote in the name is doubled in the saved key, '=' inside the quotes stays part of the
    // key, and the entry sits on its own CR LF line.
    QVERIFY(buffer.data().contains(QString(QStringLiteral("\r\n\"") + FDir->path() + QStringLiteral("/we\"\"ird=name.oxt\"=1\r\n")).toUtf8()));

    TQORSpellChecker restored;
    buffer.seek(0);
    restored.LoadConfig(buffer, true);
    QCOMPARE(FileStates(restored), QStringList{weird + "=1"});
    QCOMPARE(ActiveIds(restored), QStringList{hyphEn});
}

void tst_Config::sectionPrefixes()
{
    const QString path = FDir->filePath(QStringLiteral("prefixed.ini"));
    // An existing file with LF endings and no byte-order mark, holding an unrelated section.
    WriteAll(path, "[Other]\nkey=value\n");
    TQORSpellChecker checker;
    AddFile(checker, a, true);
    Activate(checker, {enUS});
    // The prefix is put in front of each section name: Spell.Files and Spell.Dictionaries.
    checker.SaveConfigIni(path, QStringLiteral("Spell."), true);
    // The file's own form stays: no byte-order mark, LF.
    QCOMPARE(ReadAll(path), "[Other]\nkey=value\n\n[Spell.Files]\n" + Quoted(a).toUtf8() + "=1\n\n[Spell.Dictionaries]\n"
                                + Quoted(enUS).toUtf8() + "=1\n\n");

    // Another prefix finds neither section: every dictionary inactive, files kept.
    checker.LoadConfigIni(path, QStringLiteral("Other."), false);
    // loadFiles false leaves the files alone, while the missing Dictionaries section turns every
    // dictionary off.
    QCOMPARE(FileStates(checker), QStringList{a + "=1"});
    QCOMPARE(ActiveIds(checker), QStringList{});

    // Section names, prefix included, match without regard to case.
    TQORSpellChecker restored;
    restored.LoadConfigIni(path, QStringLiteral("SPELL."), true);
    QCOMPARE(FileStates(restored), QStringList{a + "=1"});
    QCOMPARE(ActiveIds(restored), QStringList{enUS});
}

void tst_Config::roundTrip_data()
{
    AddTargets();
}

void tst_Config::roundTrip()
{
    QFETCH(QString, target);

    // broken is added inactive, so it is saved and loaded with 0 and never opened, and no error is
    // raised.
    TQORSpellChecker source;
    AddFile(source, b, true);
    AddFile(source, broken, false);
    AddFile(source, a, true);
    Activate(source, {hyphEn, deDE});
    const QStringList files = FileStates(source);
    const QStringList ids = ActiveIds(source);

    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    SaveTo(source, target, buffer);
    if (target == u"registry")
        QVERIFY(QFileInfo::exists(FDir->filePath(QStringLiteral("config/Software/QorTest/Checker.ini"))));

    TQORSpellChecker fresh;
    LoadFrom(fresh, target, buffer);
    QCOMPARE(FileStates(fresh), files);
    QCOMPARE(ActiveIds(fresh), ids);

    // The same component, changed in between, comes back to the saved state.
    Activate(source, {enUS});
    // Items(0) is b, the first file added.
    source.Files()->Items(0)->SetActive(false);
    // A second b item must disappear on the load, since the saved Files section lists b once.
    AddFile(source, b, false);
    LoadFrom(source, target, buffer);
    QCOMPARE(FileStates(source), files);
    QCOMPARE(ActiveIds(source), ids);
}

void tst_Config::unopenablePackageKeepsTheRest_data()
{
    QTest::addColumn<QString>("file");  // "missing" or "broken"
    QTest::addColumn<QString>("reason"); // what opening it raises, after its name
    // The reason is the text after "path: " in the raised message.
    QTest::newRow("package uninstalled") << "missing" << "Cannot open file. No such file or directory";
    QTest::newRow("package damaged") << "broken" << "Not a zip archive";
}

// A package that cannot be opened (the user uninstalled it) must not cost the rest of the
// configuration: every file comes back, the others open, the dictionaries are applied, and only
// then is the error raised, so that the application's next save keeps everything.
void tst_Config::unopenablePackageKeepsTheRest()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);

    // "missing" names a path in FDir that was never created; "broken" is the fixture's file that
    // holds no package.
    const QString path = file == u"missing" ? FDir->filePath(QStringLiteral("uninstalled.oxt")) : broken;
    const QByteArray text = Crlf({"[Files]", Quoted(a) + "=1", Quoted(path) + "=1", Quoted(b) + "=1", "",
                                  "[Dictionaries]", Quoted(deDE) + "=1", Quoted(enUS) + "=1", ""});
    TQORSpellChecker checker;
    try {
        Load(checker, text, true);
        QFAIL("the package opened");
    } catch (const Exception& e) {
        QCOMPARE(e.Message(), path + QStringLiteral(": ") + reason);
    }
    // The failing file keeps its place with 0, its neighbours are open and both dictionaries are
    // active, all before the exception reached the caller.
    QCOMPARE(FileStates(checker), (QStringList{a + "=1", path + "=0", b + "=1"}));
    QCOMPARE(ActiveIds(checker), (QStringList{deDE, enUS}));

    QBuffer saved;
    saved.open(QIODevice::WriteOnly);
    checker.SaveConfig(saved, true);
    // Saving now reproduces the loaded text except that the failing file's 1 became 0.
    QCOMPARE(saved.data(), QByteArray(text).replace(Quoted(path).toUtf8() + "=1", Quoted(path).toUtf8() + "=0"));
}

void tst_Config::firstErrorIsRaised_data()
{
    QTest::addColumn<bool>("withBrokenFile");
    // broken is listed after missingEntry but fails while files open, which comes before
    // activation, so its error is the one raised.
    QTest::newRow("a file and a dictionary fail: the file's error") << true;
    QTest::newRow("a dictionary fails: its error") << false;
}

// Whatever fails, the rest is loaded; the error raised is the first that happened, and files
// open before dictionaries are activated.
void tst_Config::firstErrorIsRaised()
{
    QFETCH(bool, withBrokenFile);

    // Its dictionary names an archive entry that is not there: the file opens, activation fails.
    QorPack::TOxtPackage package;
    package.Identifier = QStringLiteral("org.test.missing");
    package.Files = {{QStringLiteral("m.aff"), PackageFixture::AffixData()}};
    package.Dictionaries = {QorPack::SpellDictionary(QStringLiteral("m"), {}, QStringLiteral("m.aff"), QStringLiteral("m.dic"))};
    // The archive opens as a package, but activating dictionary m looks for m.dic, which the
    // archive lacks.
    const QString missingEntry = FDir->filePath(QStringLiteral("missing-entry.oxt"));
    QorPack::SaveOxt(missingEntry, package);

    QStringList lines{"[Files]", Quoted(a) + "=1", Quoted(missingEntry) + "=1"};
    if (withBrokenFile)
        lines.append(Quoted(broken) + "=1");
    lines += QStringList{"", "[Dictionaries]", Quoted(enUS) + "=1", "\"org.test.missing::m\"=1", ""};
    TQORSpellChecker checker;
    try {
        Load(checker, Crlf(lines), true);
        QFAIL("nothing failed");
    } catch (const Exception& e) {
        QCOMPARE(e.Message(), withBrokenFile ? broken + QStringLiteral(": Not a zip archive")
                                             : missingEntry + QStringLiteral(": Zip entry \"m.dic\" not found"));
    }
    // missingEntry stays 1 because the file itself opened; only its dictionary failed, while
    // broken ends up 0.
    QStringList files{a + "=1", missingEntry + "=1"};
    if (withBrokenFile)
        files.append(broken + "=0");
    QCOMPARE(FileStates(checker), files);
    QCOMPARE(ActiveIds(checker), QStringList{enUS});
}

// Opening runs the application's handler, which may delete file items that are still to open.
void tst_Config::handlerDeletesFilesWhileLoading()
{
    TQORSpellChecker checker;
    // The handler runs as each file opens; when a opens, it deletes item 1, which is b, still
    // waiting to open.
    checker.SetOnOpenFile([&](QObject*, TQORDictFile* AFile, std::unique_ptr<QIODevice>&) {
        if (AFile->FileName() == a)
            delete checker.Files()->Items(1);
    });
    Load(checker, Crlf({"[Files]", Quoted(a) + "=1", Quoted(b) + "=1", Quoted(broken) + "=0", "",
                        "[Dictionaries]", Quoted(enUS) + "=1", Quoted(deDE) + "=1", ""}),
         true);
    // b's item is gone and de_DE with it; broken, listed with 0, is not opened and raises nothing.
    QCOMPARE(FileStates(checker), (QStringList{a + "=1", broken + "=0"}));
    QCOMPARE(ActiveIds(checker), QStringList{enUS});
}

void tst_Config::notAConfiguration_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("iniFileRefuses"); // an INI file takes bytes that are no UTF-8, not UTF-16

    // reason is the expected message tail; iniFileRefuses says whether LoadConfigIni and
    // SaveConfigIni must refuse the same bytes too.
    QTest::newRow("binary file") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                 << "line 3 holds a null byte, which no INI text has" << true;
    QTest::newRow("random bytes") << QByteArray("\xd2\x9c\x5e\x65\x1f\x8b\x08\x08") << "line 1 is not UTF-8 text" << false;
    QTest::newRow("file name in Latin-1") << QByteArray("[Files]\r\n\"/data/Jos\xe9.oxt\"=1\r\n")
                                          << "line 2 is not UTF-8 text" << false;
    QTest::newRow("text cut inside a character") << QByteArray(Bom + "[Files]\r\n\"/data/\xc3") << "line 2 is not UTF-8 text" << false;
    QTest::newRow("UTF-16 with its mark") << QByteArray("\xff\xfe[\0F\0i\0l\0e\0s\0]\0", 16)
                                          << "it is UTF-16 text (byte-order mark FF FE), and INI text is read as UTF-8" << true;
    QTest::newRow("UTF-16 without a mark") << QByteArray("[\0F\0i\0l\0e\0s\0]\0", 14)
                                           << "line 1 holds a null byte, which no INI text has" << true;
    // Each repeated line is 17 bytes; 65,536 of them make 1,114,112 bytes, plus 9 for the header,
    // above the 1,048,576-byte limit.
    QTest::newRow("larger than 1 MiB") << QByteArray("[Files]\r\n" + QByteArray("\"/data/a.oxt\"=1\r\n").repeated(1 << 16))
                                       << "it is larger than 1024 KiB, more than an INI text may be" << true;
}

// Input that is no configuration is refused before anything changes: loading it as an empty
// configuration would drop every file and deactivate every dictionary.
void tst_Config::notAConfiguration()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QFETCH(bool, iniFileRefuses);

    TQORSpellChecker checker;
    FillEverything(checker);
    const QStringList files = FileStates(checker);
    const QStringList ids = ActiveIds(checker);
    // Checks that an EIniFileException reading "Cannot read <source>: <reason>" is raised and that
    // the files and ids are exactly as before.
    const auto refused = [&](const QString& ASource, const std::function<void()>& ALoad) {
        try {
            ALoad();
            QFAIL("the bytes were loaded");
        } catch (const EIniFileException& e) {
            QCOMPARE(e.Message(), QStringLiteral("Cannot read %1: %2").arg(ASource, reason));
        }
        QCOMPARE(FileStates(checker), files);
        QCOMPARE(ActiveIds(checker), ids);
    };

    refused(QStringLiteral("the stream"), [&] { Load(checker, bytes, true); });
    // Refused even with loadFiles false, where only the dictionaries would change.
    refused(QStringLiteral("the stream"), [&] { Load(checker, bytes, false); });
    WriteAll(FPath, bytes);
    const QString source = QStringLiteral("file \"%1\"").arg(FPath);
    refused(source, [&] { checker.LoadConfig(FPath, true); });
    if (iniFileRefuses) {
        refused(source, [&] { checker.LoadConfigIni(FPath, QString(), true); });
        // Saving into such a file must fail as well rather than merge new sections into bytes it
        // cannot read.
        refused(source, [&] { checker.SaveConfigIni(FPath, QString(), true); });
    }
    // None of the refused calls wrote to the file.
    QCOMPARE(ReadAll(FPath), bytes);
}

void tst_Config::iniFileWithCharacterCutAfterHeader_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::newRow("header of the files section") << QByteArray("[Files]\xC3\n\"/old.oxt\"=1\n");
    QTest::newRow("header of another section") << QByteArray("[Window]\xC3\nWidth=640\n");
}

// A header line that ends inside a character is no header; saving keeps it as it is and adds
// the configuration's own sections.
void tst_Config::iniFileWithCharacterCutAfterHeader()
{
    QFETCH(QByteArray, before);

    // Both rows end their header line inside a character, so neither header counts as a section.
    WriteAll(FPath, before);
    TQORSpellChecker checker;
    AddFile(checker, a, true);
    Activate(checker, {enUS});
    checker.SaveConfigIni(FPath, QString(), true);
    // The old bytes are kept unchanged and the new sections follow after an LF, in the file's own
    // form.
    QCOMPARE(ReadAll(FPath), before + "\n[Files]\n" + Quoted(a).toUtf8() + "=1\n\n[Dictionaries]\n" + Quoted(enUS).toUtf8() + "=1\n\n");

    TQORSpellChecker restored;
    restored.LoadConfigIni(FPath, QString(), true);
    // Even in the first row the cut line is no Files header, so /old.oxt stays out and only a
    // comes back.
    QCOMPARE(FileStates(restored), QStringList{a + "=1"});
    QCOMPARE(ActiveIds(restored), QStringList{enUS});
}

// A file name with a line break cannot be stored; the save fails and the old file stays whole.
void tst_Config::unstorableFileNameLeavesOldConfig()
{
    // A plain file for SaveConfig and an INI file for SaveConfigIni, both holding the same old
    // text.
    const QString path = FDir->filePath(QStringLiteral("keep.cfg"));
    const QString ini = FDir->filePath(QStringLiteral("keep.ini"));
    const QByteArray old = Crlf({"[Files]", Quoted(a) + "=1", ""});
    WriteAll(path, old);
    WriteAll(ini, old);

    TQORSpellChecker checker;
    AddFile(checker, b, true);
    // The line break in this name is what no target can store.
    AddFile(checker, QStringLiteral("/data/two\nlines.oxt"), false);
    QVERIFY_THROWS_EXCEPTION(EIniFileException, checker.SaveConfig(path, true));
    QVERIFY_THROWS_EXCEPTION(EIniFileException, checker.SaveConfigIni(ini, QString(), true));
    QVERIFY_THROWS_EXCEPTION(EIniFileException, checker.SaveConfigReg(QStringLiteral("Software\\Keep"), true));
    QCOMPARE(ReadAll(path), old);
    QCOMPARE(ReadAll(ini), old);
    // The registry save fails before writing, so its INI file under the config folder is never
    // created.
    QVERIFY(!QFileInfo::exists(FDir->filePath(QStringLiteral("config/Software/Keep.ini"))));
}

void tst_Config::unstorableDictionaryIdIsLeftOut_data()
{
    AddTargets();
}

// A package identifier with a line break gives a full id no store can hold as a key. The package
// is not the application's doing, so it must not block the save: its dictionary is left out and
// everything else is saved.
void tst_Config::unstorableDictionaryIdIsLeftOut()
{
    QFETCH(QString, target);

    // The identifier itself holds a line break, so oddId does too.
    const QString odd = fixture.Pack(QStringLiteral("odd.oxt"), QStringLiteral("org.test\nodd"),
                                     {{TQORDictKind::dkSpell, QStringLiteral("xx_XX"), {QStringLiteral("word")}}});
    const QString oddId = QStringLiteral("org.test\nodd::xx_XX");
    TQORSpellChecker source;
    AddFile(source, a, true);
    AddFile(source, odd, true);
    Activate(source, {oddId, enUS});
    // ActiveIds lists en_US before oddId, not in the order passed to Activate.
    QCOMPARE(ActiveIds(source), (QStringList{enUS, oddId}));

    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    // The save must warn with the left-out id; QTest fails the test if the expected message never
    // comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(oddId)));
    SaveTo(source, target, buffer);

    TQORSpellChecker restored;
    LoadFrom(restored, target, buffer);
    // The odd package's path holds no line break, so its file entry is stored and reopens; only
    // its dictionary is missing.
    QCOMPARE(FileStates(restored), (QStringList{a + "=1", odd + "=1"}));
    QCOMPARE(ActiveIds(restored), QStringList{enUS});
}

void tst_Config::saveIntoReadOnlyFolder_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("file") << "file";
    QTest::newRow("INI file") << "ini";
}

// A writable file in a folder where no file can be created is overwritten in place.
void tst_Config::saveIntoReadOnlyFolder()
{
    QFETCH(QString, target);
    // Root can create files even in a folder without write permission, which would hide what the
    // test checks.
    if (geteuid() == 0)
        QSKIP("root creates files in any folder");

    const QString folder = FDir->filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(folder));
    FPath = folder + QStringLiteral("/config.ini");
    // Old content in the "P" form the ini target uses; the save replaces it.
    WriteAll(FPath, Crlf({"[PFiles]", Quoted(b) + "=1", ""}));
    // The owner may read and enter the folder but not create files in it; config.ini itself stays
    // writable.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    // Restores write permission at scope exit, also when a check fails, so QTemporaryDir can
    // delete the folder.
    const auto unlock = qScopeGuard([&] {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });

    TQORSpellChecker source;
    AddFile(source, a, true);
    Activate(source, {enUS});
    QBuffer unused;
    unused.open(QIODevice::ReadWrite);
    SaveTo(source, target, unused);

    TQORSpellChecker restored;
    LoadFrom(restored, target, unused);
    QCOMPARE(FileStates(restored), QStringList{a + "=1"});
    QCOMPARE(ActiveIds(restored), QStringList{enUS});
    // No temporary or backup file was left beside config.ini.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"config.ini"});
}

void tst_Config::missingSources()
{
    TQORSpellChecker checker;
    FillEverything(checker);
    // A missing file raises EFOpenError and leaves all three dictionaries active.
    QVERIFY_THROWS_EXCEPTION(EFOpenError, checker.LoadConfig(FDir->filePath(QStringLiteral("none.cfg")), true));
    QCOMPARE(ActiveIds(checker).size(), 3);
    // A path in a folder that does not exist raises EFCreateError.
    QVERIFY_THROWS_EXCEPTION(EFCreateError, checker.SaveConfig(FDir->filePath(QStringLiteral("no/such/folder.cfg")), true));

    // A registry key that does not exist reads as empty and is not created by reading.
    checker.LoadConfigReg(QStringLiteral("Software\\Nothing"), true);
    QCOMPARE(FileStates(checker), QStringList{});
    QVERIFY(!QFileInfo::exists(FDir->filePath(QStringLiteral("config"))));
    // A key with a ".." part is refused with EIniFileException.
    QVERIFY_THROWS_EXCEPTION(EIniFileException, checker.LoadConfigReg(QStringLiteral("..\\etc"), true));
}

// Runs the tests with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(tst_Config)
#include "tst_config.moc"
