/*
 * Tests the INI stores: an in-memory store, a file-backed store, and a registry-style store whose
 * keys map to files under the XDG config folders. Each test builds a store, drives it through the
 * shared TCustomIniFile interface (often through Run, which replays short op strings), then checks
 * the saved bytes, the entries read back, or the exception thrown. init gives every test a fresh
 * temporary folder and points XDG_CONFIG_HOME and XDG_CONFIG_DIRS into it, so registry and machine
 * stores touch only that folder. Entries and SavedBytes reduce a store to comparable values:
 * lowercased section names mapped to "key=value" lines, and the exact bytes SaveToStream writes.
 */
#include "TestFiles.h"

#include "platform/Exception.h"
#include "platform/TIniFile.h"
#include "platform/TMemIniFile.h"
#include "platform/TRegistryIniFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace TestFiles;

namespace {

// Operations on a store, one per string: "S|K|V" writes, "-S" erases a section, "~S|K" deletes a key.
void Run(TCustomIniFile& AIni, const QStringList& AOps)
{
    // Ops are told apart by their first character only. Any string not starting with '-' or '~' is
    // a write, so a section whose name begins with either character cannot be written through Run.
    for (const QString& op : AOps) {
        if (op.startsWith(u'-')) {
            AIni.EraseSection(op.mid(1));
        } else if (op.startsWith(u'~')) {
            // The '~' is dropped before splitting, so parts holds the section and then the key.
            // Every delete string must therefore hold a '|'.
            const QStringList parts = op.mid(1).split(u'|');
            AIni.DeleteKey(parts.at(0), parts.at(1));
        } else {
            // A write splits at every '|', so keys and values written this way must not contain
            // '|'. For "S|a|1", parts is {"S", "a", "1"}.
            const QStringList parts = op.split(u'|');
            AIni.WriteString(parts.at(0), parts.at(1), parts.at(2));
        }
    }
}

// Every section (by name in lower case, as sections match) with its "key=value" entries in order.
QMap<QString, QStringList> Entries(const TCustomIniFile& AIni)
{
    QMap<QString, QStringList> result;
    QStringList sections;
    AIni.ReadSections(sections);
    for (const QString& section : std::as_const(sections)) {
        QStringList keys;
        AIni.ReadSection(section, keys);
        // Sections are keyed in lower case, so two spellings of one section collect their entries
        // in the same list. This matches the case-insensitive section matching the stores use.
        QStringList& entries = result[section.toLower()];
        for (const QString& key : std::as_const(keys))
            entries.append(key + u'=' + AIni.ReadString(section, key, QString()));
    }
    return result;
}

QByteArray SavedBytes(const TMemIniFile& AIni)
{
    // The buffer is opened for writing before the save, because SaveToStream on an unopened device
    // throws (see unopenedStreamsAreErrors).
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    AIni.SaveToStream(buffer);
    return buffer.data();
}

} // namespace

// Qt Test runs each private slot as a test function, and runs every *_data slot first to fill the
// rows that its test fetches.
class tst_IniFiles : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function, so no test sees files left by another.
    void init();

    void textForm_data();
    void textForm();
    void reader_data();
    void reader();
    void readBool_data();
    void readBool();
    void sectionsIgnoreCaseKeysDoNot();
    void refusesWhatCannotReadBack_data();
    void refusesWhatCannotReadBack();
    void streamLoadsFromCurrentPosition();
    void unopenedStreamsAreErrors();
    void refusesWhatIsNoText_data();
    void refusesWhatIsNoText();
    void endlessDeviceIsRefused();

    void iniFileRewritesOnlyChangedSections_data();
    void iniFileRewritesOnlyChangedSections();
    void iniFileMergesWithConcurrentChange();
    void iniFileWritesOnDestruction();
    void iniFileDropsAnUnfinishedBatch();
    void iniFileErrors();
    void iniFileInReadOnlyFolder();

    void registryKeyPath_data();
    void registryKeyPath();
    void registryRoundTrip();
    void registryReadOnlyNeverCreates();
    void machineStore();

private:
    // Replaced in init. Resetting the pointer destroys the previous QTemporaryDir, which removes
    // its folder by default.
    std::unique_ptr<QTemporaryDir> FDir;
};

void tst_IniFiles::init()
{
    // A new QTemporaryDir per test keeps registry files from one test out of the next.
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    // The user store of TRegistryIniFile lands in "home" under the temporary folder, as
    // registryRoundTrip checks.
    qputenv("XDG_CONFIG_HOME", FDir->filePath(QStringLiteral("home")).toUtf8());
    // XDG_CONFIG_DIRS is a colon-separated list in priority order: sys1 comes before sys2, which
    // machineStore relies on when both hold the key.
    qputenv("XDG_CONFIG_DIRS", FDir->filePath(QStringLiteral("sys1")).toUtf8() + ':'
                                   + FDir->filePath(QStringLiteral("sys2")).toUtf8());
}

// Each row gives ops replayed on an empty TMemIniFile and the text lines expected from it, in
// order.
void tst_IniFiles::textForm_data()
{
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("empty store is an empty text") << QStringList{} << QStringList{};
    QTest::newRow("erasing a missing section leaves it empty") << QStringList{"-Files"} << QStringList{};
    // Writes to Files, then Dictionaries, then Files again: the second Files entry joins the first
    // section instead of opening a new one.
    QTest::newRow("sections in first-written order, empty line after each")
        << QStringList{"Files|\"/a.oxt\"|1", "Dictionaries|\"x::y\"|1", "Files|\"/b.oxt\"|0"}
        << QStringList{"[Files]", "\"/a.oxt\"=1", "\"/b.oxt\"=0", "", "[Dictionaries]", "\"x::y\"=1", ""};
    QTest::newRow("rewritten key keeps its place")
        << QStringList{"S|a|1", "S|b|2", "S|a|3"} << QStringList{"[S]", "a=3", "b=2", ""};
    // Erasing A removes it from the order, so the later write re-creates A after B.
    QTest::newRow("erased and rewritten section moves to the end")
        << QStringList{"A|k|1", "B|k|2", "-A", "A|k|3"} << QStringList{"[B]", "k=2", "", "[A]", "k=3", ""};
    // "FILES" matches "Files", so the key joins the existing section and its header keeps the
    // spelling that was written first.
    QTest::newRow("section keeps its first spelling")
        << QStringList{"Files|k|1", "FILES|l|2"} << QStringList{"[Files]", "k=1", "l=2", ""};
    QTest::newRow("deleted key") << QStringList{"S|a|1", "S|b|2", "~S|a"} << QStringList{"[S]", "b=2", ""};
    QTest::newRow("non-ASCII in UTF-8") << QStringList{QStringLiteral("S|\"/d\u00fcr/\u20ac.oxt\"|1")}
                                        << QStringList{"[S]", QStringLiteral("\"/d\u00fcr/\u20ac.oxt\"=1"), ""};
}

// The bytes are fixed: byte-order mark, CR LF, no blanks around "=".
void tst_IniFiles::textForm()
{
    // Three paths must agree on one text: the saved bytes, the lines from GetStrings, and the
    // bytes saved after loading those lines into a fresh store with SetStrings.
    QFETCH(QStringList, ops);
    QFETCH(QStringList, lines);

    TMemIniFile ini;
    Run(ini, ops);
    QCOMPARE(SavedBytes(ini), Crlf(lines));

    QStringList strings;
    ini.GetStrings(strings);
    QCOMPARE(strings, lines);

    TMemIniFile copy;
    copy.SetStrings(strings);
    QCOMPARE(SavedBytes(copy), Crlf(lines));
}

// Each row loads raw bytes and reads one section, expecting its keys in file order and their
// values.
void tst_IniFiles::reader_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("values");

    QTest::newRow("CR LF") << QByteArray(Bom + "[S]\r\na=1\r\nb=2\r\n") << "S" << QStringList{"a", "b"} << QStringList{"1", "2"};
    QTest::newRow("LF, no mark") << QByteArray("[S]\na=1\nb=2") << "S" << QStringList{"a", "b"} << QStringList{"1", "2"};
    QTest::newRow("CR") << QByteArray("[S]\ra=1\rb=2\r") << "S" << QStringList{"a", "b"} << QStringList{"1", "2"};
    // Empty lines are skipped whatever line ending they use, and a final line without an ending
    // still counts.
    QTest::newRow("mixed endings and empty lines") << QByteArray("[S]\r\n\r\na=1\n\n\rb=2") << "S"
                                                   << QStringList{"a", "b"} << QStringList{"1", "2"};
    // Blanks and tabs around the header name, the key and the value are trimmed, but the inner
    // blank of "1 x" stays.
    QTest::newRow("blanks trimmed") << QByteArray("  [ S ]  \n \t a \t = \t 1 x \t\n") << "S" << QStringList{"a"} << QStringList{"1 x"};
    QTest::newRow("section name without regard to case") << QByteArray("[files]\na=1") << "FILES" << QStringList{"a"} << QStringList{"1"};
    QTest::newRow("keys with regard to case") << QByteArray("[S]\nKey=1\nkey=2") << "S" << QStringList{"Key", "key"} << QStringList{"1", "2"};
    QTest::newRow("comments skipped") << QByteArray("[S]\n;a=1\n  ; b=2\nc=3") << "S" << QStringList{"c"} << QStringList{"3"};
    // Only ';' starts a comment, so "#a" is an ordinary key.
    QTest::newRow("hash is no comment") << QByteArray("[S]\n#a=1") << "S" << QStringList{"#a"} << QStringList{"1"};
    QTest::newRow("lines before the first header ignored") << QByteArray("a=1\n[S]\nb=2") << "S" << QStringList{"b"} << QStringList{"2"};
    QTest::newRow("split at the first =") << QByteArray("[S]\na=b=c") << "S" << QStringList{"a"} << QStringList{"b=c"};
    // A line without '=' gives a key with an empty value, not a skipped line.
    QTest::newRow("no = : whole line is the key") << QByteArray("[S]\nabc") << "S" << QStringList{"abc"} << QStringList{""};
    QTest::newRow("quoted key holding =") << QByteArray("[S]\n\"/x/a=b.oxt\" = 1") << "S"
                                          << QStringList{"\"/x/a=b.oxt\""} << QStringList{"1"};
    // Inside quotes a doubled quote does not close the quoted part, so the '=' after it still
    // belongs to the key and the split happens at the '=' after the closing quote.
    QTest::newRow("quoted key with doubled quote and =") << QByteArray("[S]\n\"a\"\"=b\"=1") << "S"
                                                         << QStringList{"\"a\"\"=b\""} << QStringList{"1"};
    // Without a closing quote, the line falls back to splitting at its first '=', giving key "\"a"
    // and value "b=1".
    QTest::newRow("unclosed quote splits at the first =") << QByteArray("[S]\n\"a=b=1") << "S"
                                                          << QStringList{"\"a"} << QStringList{"b=1"};
    // The header "[s]" after "[T]" reopens S, so b joins a in the same section.
    QTest::newRow("repeated header continues the section") << QByteArray("[S]\na=1\n[T]\nx=0\n[s]\nb=2") << "S"
                                                           << QStringList{"a", "b"} << QStringList{"1", "2"};
    // The later "a=3" replaces the value but a keeps its first position before b.
    QTest::newRow("repeated key takes the later value") << QByteArray("[S]\na=1\nb=2\na=3") << "S"
                                                        << QStringList{"a", "b"} << QStringList{"3", "2"};
    QTest::newRow("absent section") << QByteArray("[S]\na=1") << "T" << QStringList{} << QStringList{};
    QTest::newRow("mark only") << Bom << "S" << QStringList{} << QStringList{};
    QTest::newRow("UTF-8 key") << QByteArray("[S]\n\"/\xc3\xa4.oxt\"=1") << "S"
                               << QStringList{QStringLiteral("\"/\u00e4.oxt\"")} << QStringList{"1"};
}

void tst_IniFiles::reader()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, section);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, values);

    // The buffer reads text in place, so text must live as long as the buffer.
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    TMemIniFile ini;
    ini.LoadFromStream(buffer);

    QStringList read;
    ini.ReadSection(section, read);
    QCOMPARE(read, keys);
    // The default "<missing>" tells an absent key apart from one whose value is empty.
    for (int i = 0; i < keys.size(); ++i)
        QCOMPARE(ini.ReadString(section, keys.at(i), QStringLiteral("<missing>")), values.at(i));
}

void tst_IniFiles::readBool_data()
{
    // A null string means the row writes no entry at all, while "" writes an empty value.
    QTest::addColumn<QString>("value"); // null: no entry
    QTest::addColumn<bool>("whenDefaultFalse");
    QTest::addColumn<bool>("whenDefaultTrue");

    // ReadBool gives true for any nonzero decimal integer and false for zero. Anything that does
    // not parse as such an integer falls back to the default, which is why the two columns differ
    // there.
    QTest::newRow("1") << "1" << true << true;
    QTest::newRow("0") << "0" << false << false;
    QTest::newRow("2") << "2" << true << true;
    QTest::newRow("-1") << "-1" << true << true;
    QTest::newRow("+0") << "+0" << false << false;
    QTest::newRow("x") << "x" << false << true;
    QTest::newRow("true") << "true" << false << true;
    QTest::newRow("empty") << "" << false << true;
    QTest::newRow("hex") << "0x1" << false << true;
    // 4294967296 is 2^32 and does not parse here, so the default is returned, just as for hex or
    // words.
    QTest::newRow("beyond 32 bits") << "4294967296" << false << true;
    QTest::newRow("missing") << QString() << false << true;
}

void tst_IniFiles::readBool()
{
    QFETCH(QString, value);
    QFETCH(bool, whenDefaultFalse);
    QFETCH(bool, whenDefaultTrue);

    TMemIniFile ini;
    // isNull rather than isEmpty, so the "empty" row still writes an entry while the "missing" row
    // does not.
    if (!value.isNull())
        ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), value);
    QCOMPARE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("k"), false), whenDefaultFalse);
    QCOMPARE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("k"), true), whenDefaultTrue);
}

// Two files whose paths differ only in case are two files here: their keys must not merge.
void tst_IniFiles::sectionsIgnoreCaseKeysDoNot()
{
    // Both writes go to one section (the names differ only in case), but the two keys differ in
    // case and so stay two entries.
    TMemIniFile ini;
    ini.WriteBool(QStringLiteral("Files"), QStringLiteral("\"/d/A.oxt\""), true);
    ini.WriteBool(QStringLiteral("files"), QStringLiteral("\"/d/a.oxt\""), false);
    QStringList keys;
    ini.ReadSection(QStringLiteral("FILES"), keys);
    QCOMPARE(keys, (QStringList{"\"/d/A.oxt\"", "\"/d/a.oxt\""}));
    QVERIFY(ini.ReadBool(QStringLiteral("Files"), QStringLiteral("\"/d/A.oxt\""), false));
    QVERIFY(!ini.ReadBool(QStringLiteral("Files"), QStringLiteral("\"/d/a.oxt\""), true));
    // Key lookup is case-sensitive: the uppercase key names neither entry.
    QVERIFY(!ini.ValueExists(QStringLiteral("Files"), QStringLiteral("\"/D/A.OXT\"")));

    QVERIFY(ini.SectionExists(QStringLiteral("fIlEs")));
    // Erasing by any spelling of the section removes it.
    ini.EraseSection(QStringLiteral("fIlEs"));
    QVERIFY(!ini.SectionExists(QStringLiteral("Files")));
}

// Each row is one write. refused says whether the store must throw because the line it would
// produce could not read back as the same section, key and value.
void tst_IniFiles::refusesWhatCannotReadBack_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("refused");

    QTest::newRow("plain") << "S" << "k" << "v" << false;
    QTest::newRow("empty value") << "S" << "k" << "" << false;
    // A quoted key may hold '=', because the reader keeps quoted text together (see reader_data).
    QTest::newRow("quoted key with =") << "S" << "\"/a=b.oxt\"" << "1" << false;
    QTest::newRow("semicolon inside") << "S" << "a;b" << "1" << false;
    QTest::newRow("blank inside") << "S" << "a b" << "c d" << false;
    // Unquoted, the '=' would split the key on reading, so the write is refused.
    QTest::newRow("unquoted key with =") << "S" << "a=b" << "1" << true;
    QTest::newRow("key with line break") << "S" << "\"/a\nb.oxt\"" << "1" << true;
    QTest::newRow("value with CR") << "S" << "k" << "a\rb" << true;
    // Leading or trailing blanks would be trimmed on reading, so they are refused in keys, values
    // and section names alike.
    QTest::newRow("leading blank in key") << "S" << " k" << "1" << true;
    QTest::newRow("trailing blank in value") << "S" << "k" << "1 " << true;
    // A key starting with ';' would read back as a comment line.
    QTest::newRow("comment key") << "S" << ";k" << "1" << true;
    // Key "[k" and value "x]" would form the line "[k=x]", which reads as a header.
    QTest::newRow("header-like line") << "S" << "[k" << "x]" << true;
    QTest::newRow("section with line break") << "S\nT" << "k" << "1" << true;
    QTest::newRow("section with trailing blank") << "S " << "k" << "1" << true;
    QTest::newRow("null character in a key") << "S" << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << "1" << true;
    // A lone surrogate has no UTF-8 form, while the surrogate pair of the last row encodes as one
    // character and is accepted.
    QTest::newRow("lone surrogate in a value") << "S" << "k" << QString(QChar(0xD800)) << true;
    QTest::newRow("null character in a section") << QString(QChar(0)) << "k" << "1" << true;
    QTest::newRow("surrogate pair") << "S" << "k" << QStringLiteral("\U0001F600") << false;
}

// A line that would read back as something else is refused instead of corrupting the store.
void tst_IniFiles::refusesWhatCannotReadBack()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, refused);

    TMemIniFile ini;
    // CanStoreEntry takes only a key and a value, so it is compared only on rows whose section is
    // the plain "S", where the section cannot be the reason for a refusal.
    if (section == u"S")
        QCOMPARE(ini.CanStoreEntry(key, value), !refused);
    try {
        ini.WriteString(section, key, value);
        QVERIFY2(!refused, "write was accepted");
    } catch (const EIniFileException& e) {
        QVERIFY2(refused, e.what());
        // A refused write must leave no trace: the section is not created even though it did not
        // exist before.
        QVERIFY(!ini.SectionExists(section));
        return;
    }
    // Accepted writes must survive a round trip through GetStrings and SetStrings with the exact
    // key and value.
    QStringList lines;
    ini.GetStrings(lines);
    TMemIniFile copy;
    copy.SetStrings(lines);
    QStringList keys;
    copy.ReadSection(section, keys);
    QCOMPARE(keys, QStringList{key});
    QCOMPARE(copy.ReadString(section, key, QStringLiteral("<missing>")), value);
}

void tst_IniFiles::streamLoadsFromCurrentPosition()
{
    // Garbage text, including an "[X]" section, precedes the part built by Crlf. The seek lands on
    // that part's byte-order mark, so loading must start at the device's current position and
    // never see X.
    QByteArray bytes = "garbage[X]\nk=1\n" + Crlf({"[S]", "k=2", ""});
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(bytes.indexOf(Bom));
    TMemIniFile ini;
    ini.LoadFromStream(buffer);
    QStringList sections;
    ini.ReadSections(sections);
    QCOMPARE(sections, QStringList{"S"});
    QCOMPARE(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("k"), 0), 2);

    // Saving continues at the device's current position, so "head" stays in front of the saved
    // text.
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    out.write("head");
    ini.SaveToStream(out);
    QCOMPARE(out.data(), "head" + Crlf({"[S]", "k=2", ""}));
}

// An unopened device must not read as an empty configuration.
void tst_IniFiles::unopenedStreamsAreErrors()
{
    // Never opened: loading from it must throw rather than yield an empty store.
    QBuffer closed;
    TMemIniFile ini;
    try {
        ini.LoadFromStream(closed);
        QFAIL("an unopened device was read");
    } catch (const EIniFileException& e) {
        QCOMPARE(e.Message(), QStringLiteral("Cannot read the stream: it is not open for reading"));
    }
    // Saving to an unopened device is an error as well.
    QVERIFY_THROWS_EXCEPTION(EIniFileException, ini.SaveToStream(closed));
}

void tst_IniFiles::refusesWhatIsNoText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    // Rows with false hold bytes that TIniFile accepts, because it keeps undecodable bytes as they
    // are. The other stores still refuse them.
    QTest::addColumn<bool>("iniFileRefuses"); // an INI file keeps bytes that are no UTF-8

    QTest::newRow("UTF-16, little-endian mark") << QByteArray("\xFF\xFE[\0S\0]\0\r\0\n\0", 12)
        << "it is UTF-16 text (byte-order mark FF FE), and INI text is read as UTF-8" << true;
    QTest::newRow("UTF-16, big-endian mark") << QByteArray("\xFE\xFF\0[\0S\0]", 8)
        << "it is UTF-16 text (byte-order mark FE FF), and INI text is read as UTF-8" << true;
    QTest::newRow("UTF-32, little-endian mark") << QByteArray("\xFF\xFE\0\0[\0\0\0", 8)
        << "it is UTF-32 text (byte-order mark FF FE 00 00), and INI text is read as UTF-8" << true;
    QTest::newRow("UTF-16 without a mark") << QByteArray("[\0S\0]\0\n\0k\0=\0" "1\0", 14)
        << "line 1 holds a null byte, which no INI text has" << true;
    QTest::newRow("binary file") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
        << "line 3 holds a null byte, which no INI text has" << true;
    QTest::newRow("random bytes") << QByteArray("\x1f\x8b\x08\x08\xd2\x9c\x5e\x65") << "line 1 is not UTF-8 text" << false;
    QTest::newRow("Latin-1") << QByteArray("[S]\nName=Jos\xe9\n") << "line 2 is not UTF-8 text" << false;
    QTest::newRow("cut inside a character") << QByteArray(Bom + "[S]\r\nk=\xE2\x82") << "line 2 is not UTF-8 text" << false;
    // 1 << 20 is 1048576 'k' bytes plus the 4 bytes of "[S]\n", so 1048580 bytes in all, just over
    // the 1024 KiB limit.
    QTest::newRow("larger than 1 MiB") << QByteArray("[S]\n" + QByteArray(1 << 20, 'k'))
                                       << "it is larger than 1024 KiB, more than an INI text may be" << true;
}

// Bytes that are no UTF-8 text must not read as an empty or garbled store: the store that was
// to be loaded keeps what it had, and a file is left as it is. An INI file takes bytes that are
// no UTF-8 (it keeps them), but no text of another encoding.
void tst_IniFiles::refusesWhatIsNoText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QFETCH(bool, iniFileRefuses);

    // Runs one load and expects it to throw. The message must be "Cannot read " plus the source
    // and the row's reason.
    const auto refused = [&](const QString& ASource, const std::function<void()>& ALoad) {
        try {
            ALoad();
            QFAIL("the bytes were read");
        } catch (const EIniFileException& e) {
            QCOMPARE(e.Message(), QStringLiteral("Cannot read %1: %2").arg(ASource, reason));
        }
    };

    TMemIniFile ini;
    // The store holds one entry before the failed loads, so the checks after them prove that a
    // refused load leaves it unchanged.
    ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("kept"));
    const auto entries = Entries(ini);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // For a stream the source is named "the stream"; for a file device or a path it is the quoted
    // path.
    refused(QStringLiteral("the stream"), [&] { ini.LoadFromStream(buffer); });
    QCOMPARE(Entries(ini), entries);

    const QString path = FDir->filePath(QStringLiteral("other.ini"));
    const QString source = QStringLiteral("file \"%1\"").arg(path);
    WriteAll(path, bytes);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    refused(source, [&] { ini.LoadFromStream(file); });
    QCOMPARE(Entries(ini), entries);
    // Constructing a TMemIniFile from the path must throw too; the temporary is destroyed inside
    // the lambda.
    refused(source, [&] { TMemIniFile{path}; });

    // TIniFile accepts these bytes, so only its construction is checked.
    if (!iniFileRefuses) {
        TIniFile{path};
        return;
    }
    refused(source, [&] { TIniFile{path}; });
    // A file that turned into such text after the store was opened is not written either.
    WriteAll(path, "[S]\nk=1\n");
    {
        TIniFile later(path);
        later.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("2"));
        WriteAll(path, bytes);
        refused(source, [&] { later.UpdateFile(); });
        // The warning is expected from later's destruction at the closing brace, which tries to
        // write the pending change once more, so it is announced before the scope ends.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Cannot read %1: %2").arg(source, reason)));
    }
    // Neither the failed flush nor the destruction may have written the file.
    QCOMPARE(ReadAll(path), bytes);
}

// A device that never ends is read no further than a text may be long.
void tst_IniFiles::endlessDeviceIsRefused()
{
    // /dev/zero never reports an end, so the limit must stop the read; the test needs a system
    // that has this device.
    const QString reason = QStringLiteral("Cannot read file \"/dev/zero\": it is larger than 1024 KiB, more than an INI text may be");
    QFile zero(QStringLiteral("/dev/zero"));
    QVERIFY(zero.open(QIODevice::ReadOnly));
    TMemIniFile ini;
    try {
        ini.LoadFromStream(zero);
        QFAIL("an endless device was read");
    } catch (const EIniFileException& e) {
        QCOMPARE(e.Message(), reason);
    }
    try {
        // Opening the endless device by its path must stop at the same limit and give the same
        // message.
        TIniFile endless(zero.fileName());
        QFAIL("an endless device was read");
    } catch (const EIniFileException& e) {
        QCOMPARE(e.Message(), reason);
    }
}

// Each row writes the before bytes to a file, replays ops on a TIniFile over it, and expects the
// after bytes from UpdateFile, or a refusal that leaves the file unchanged.
void tst_IniFiles::iniFileRewritesOnlyChangedSections_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<QByteArray>("after"); // ignored when refused
    QTest::addColumn<bool>("refused");

    // The Names section is untouched, so its non-UTF-8 bytes are copied through. Only Files is
    // rewritten, followed by an empty line.
    QTest::newRow("Latin-1 bytes in an untouched section")
        << QByteArray("[Names]\nName=Jos\xe9\n\n[Files]\n\"/a.oxt\"=1\n") << QStringList{"-Files", "Files|\"/b.oxt\"|0"}
        << QByteArray("[Names]\nName=Jos\xe9\n\n[Files]\n\"/b.oxt\"=0\n\n") << false;
    QTest::newRow("Latin-1 bytes before the first header")
        << QByteArray("; Jos\xe9\n[S]\nk=1\n") << QStringList{"S|k|2"} << QByteArray("; Jos\xe9\n[S]\nk=2\n\n") << false;
    QTest::newRow("repeated headers of an untouched section")
        << QByteArray("[A]\na=1\n[B]\nb=1\n[a]\na=3\nc=2\n") << QStringList{"B|b|2"}
        << QByteArray("[A]\na=1\n[B]\nb=2\n\n[a]\na=3\nc=2\n") << false;
    QTest::newRow("comments, indentation and blank lines of untouched sections")
        << QByteArray("; app settings\n\n  [ Window ]  \n; size\n\tWidth = 640\n\n\nHeight=480\n[Files]\n\"/a.oxt\"=1\n; end\n")
        << QStringList{"Files|\"/a.oxt\"|0", "Files|\"/b.oxt\"|1"}
        << QByteArray("; app settings\n\n  [ Window ]  \n; size\n\tWidth = 640\n\n\nHeight=480\n[Files]\n\"/a.oxt\"=0\n; end\n"
                      "\"/b.oxt\"=1\n\n")
        << false;
    QTest::newRow("LF and byte-order mark kept")
        << QByteArray(Bom + "[S]\nk=1\n") << QStringList{"T|k|2"} << QByteArray(Bom + "[S]\nk=1\n\n[T]\nk=2\n\n") << false;
    QTest::newRow("CR LF without byte-order mark kept")
        << QByteArray("[S]\r\nk=1\r\n") << QStringList{"S|k|2"} << QByteArray("[S]\r\nk=2\r\n\r\n") << false;
    QTest::newRow("CR kept") << QByteArray("[S]\rk=1\r") << QStringList{"S|k|2"} << QByteArray("[S]\rk=2\r\r") << false;
    // Only the changed key line is rewritten in the text form. The comment and the other key of
    // the touched section keep their place.
    QTest::newRow("touched section rewritten in its place")
        << QByteArray("[A]\na=1\n\n[S]\n; note\n  k = 1\nj=2\n\n[B]\nb=1\n") << QStringList{"S|k|3"}
        << QByteArray("[A]\na=1\n\n[S]\n; note\nk=3\nj=2\n\n[B]\nb=1\n") << false;
    QTest::newRow("erased and rewritten section stays in its place")
        << QByteArray("[A]\na=1\n\n[S]\nk=1\n\n[B]\nb=1\n") << QStringList{"-S", "S|k|2"}
        << QByteArray("[A]\na=1\n\n[S]\nk=2\n\n[B]\nb=1\n") << false;
    // "-s" erases S by another spelling, and every other byte, including indentation and a missing
    // final line break, stays.
    QTest::newRow("erased section removed with nothing else changed")
        << QByteArray("; top\n[A]\n  a=1\n\n[S]\nk=1\n\n[B]\nb = 1") << QStringList{"-s"}
        << QByteArray("; top\n[A]\n  a=1\n\n[B]\nb = 1") << false;
    QTest::newRow("deleted key") << QByteArray("[A]\n a = 1\n[S]\nk=1\nj=2\n") << QStringList{"~S|k"}
                                 << QByteArray("[A]\n a = 1\n[S]\nj=2\n\n") << false;
    // Entries from both S headers merge under the first header in read order: a takes the later
    // value 3, and c and then d follow it. The second header goes away.
    QTest::newRow("repeated headers of a touched section: the first holds the merged entries")
        << QByteArray("[S]\na=1\n[B]\nb=1\n[s]\nc=2\na=3\n") << QStringList{"S|d|4"}
        << QByteArray("[S]\na=3\nc=2\nd=4\n\n[B]\nb=1\n") << false;
    QTest::newRow("erased section goes with all its headers")
        << QByteArray("[S]\na=1\n[B]\nb=1\n[S]\nc=2\n") << QStringList{"-S"} << QByteArray("[B]\nb=1\n") << false;
    QTest::newRow("new section after a last line without line break")
        << QByteArray("[A]\na=1") << QStringList{"B|b|2"} << QByteArray("[A]\na=1\n\n[B]\nb=2\n\n") << false;
    // Erasing and rewriting the same entry leaves the entries as they were, so the file is not
    // rewritten and its blanks and comment stay.
    QTest::newRow("same entries again leave the file alone")
        << QByteArray("[S]\n  k = 1 \n; why\n") << QStringList{"-S", "S|k|1"} << QByteArray("[S]\n  k = 1 \n; why\n") << false;
    QTest::newRow("erasing a missing section changes nothing")
        << QByteArray("[A]\n a=1") << QStringList{"-S", "~A|b"} << QByteArray("[A]\n a=1") << false;
    // With only a mark or no bytes at all, the file gets the same text form that TMemIniFile
    // saves.
    QTest::newRow("mark only: sections follow it")
        << Bom << QStringList{"S|k|1"} << Crlf({"[S]", "k=1", ""}) << false;
    QTest::newRow("empty file gets the text form")
        << QByteArray() << QStringList{"S|k|1"} << Crlf({"[S]", "k=1", ""}) << false;
    // Undecodable bytes do no harm in a section that is erased, because they are dropped rather
    // than decoded.
    QTest::newRow("Latin-1 bytes of an erased section are gone, not refused")
        << QByteArray("[A]\na=1\n[S]\nName=Jos\xe9\n") << QStringList{"-S", "S|k|1"}
        << QByteArray("[A]\na=1\n[S]\nk=1\n\n") << false;
    // A changed section must be decoded to be rewritten, so non-UTF-8 bytes inside it make
    // UpdateFile throw.
    QTest::newRow("Latin-1 entry in a changed section refused")
        << QByteArray("[A]\na=1\n[S]\nName=Jos\xe9\nk=1\n") << QStringList{"S|k|2"} << QByteArray() << true;
    QTest::newRow("Latin-1 comment in a changed section refused")
        << QByteArray("[S]\n; Jos\xe9\nk=1\n") << QStringList{"~S|k"} << QByteArray() << true;
    // Each line is decoded on its own: a character cut off by the end of a header line makes that
    // line no header, for the sections that are read and for the cut into kept bytes alike.
    QTest::newRow("character cut at the end of a header that the writes name")
        << QByteArray("[Files]\xC3\n\"/a.oxt\"=1\n") << QStringList{"-Files", "Files|\"/b.oxt\"|1"}
        << QByteArray("[Files]\xC3\n\"/a.oxt\"=1\n\n[Files]\n\"/b.oxt\"=1\n\n") << false;
    // The header with the cut character is not a header, so its lines count as lines outside any
    // section and are copied through.
    QTest::newRow("character cut at the end of another header")
        << QByteArray("[Window]\xC3\nWidth=640\n[S]\nk=1\n") << QStringList{"S|k|2"}
        << QByteArray("[Window]\xC3\nWidth=640\n[S]\nk=2\n\n") << false;
    QTest::newRow("file ending inside a character")
        << QByteArray("[A]\nk=v\xE2\x82") << QStringList{"B|b|1"} << QByteArray("[A]\nk=v\xE2\x82\n\n[B]\nb=1\n\n") << false;
    QTest::newRow("Latin-1 in a later header of a changed section refused")
        << QByteArray("[S]\nk=1\n[B]\n[S]\nName=Jos\xe9\n") << QStringList{"S|k|2"} << QByteArray() << true;
}

// Saving touches only what it changes: every byte of the other sections stays, whatever
// encoding, layout or repetition they have; the changed sections read back as the writes left them.
void tst_IniFiles::iniFileRewritesOnlyChangedSections()
{
    // For a refused row, UpdateFile throws and the file keeps its bytes. The destructor then tries
    // again and warns with the path, which ignoreMessage expects.
    QFETCH(QByteArray, before);
    QFETCH(QStringList, ops);
    QFETCH(QByteArray, after);
    QFETCH(bool, refused);

    const QString path = FDir->filePath(QStringLiteral("app.ini"));
    WriteAll(path, before);
    TIniFile ini(path);
    Run(ini, ops);
    QStringList sections;
    // The section order seen before the flush is kept for comparing with fresh stores later.
    ini.ReadSections(sections);
    if (refused) {
        QVERIFY_THROWS_EXCEPTION(EIniFileException, ini.UpdateFile());
        QCOMPARE(ReadAll(path), before);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("app\\.ini")));
        return;
    }
    ini.UpdateFile();
    QCOMPARE(ReadAll(path), after);

    // The file holds what the same writes give in memory, and what it held before reads the same.
    TMemIniFile expected;
    // The expected entries come from decoding the old bytes into lines and replaying the ops in
    // memory. A TIniFile over the new file and the writing store itself must both match them.
    expected.SetStrings(TIniSections::BytesToLines(before));
    Run(expected, ops);
    QCOMPARE(Entries(TIniFile(path)), Entries(expected));
    QCOMPARE(Entries(ini), Entries(expected));
    // A fresh store sees the sections in the order the writing store saw them, before and after.
    QStringList fresh;
    // A TIniFile opened on the saved file must list sections in the same order the writing store
    // listed them before the flush.
    TIniFile(path).ReadSections(fresh);
    QCOMPARE(fresh, sections);
    ini.ReadSections(fresh);
    QCOMPARE(fresh, sections);
}

// Writes are replayed on the file as it is when they are flushed, so another writer's section
// survives.
void tst_IniFiles::iniFileMergesWithConcurrentChange()
{
    const QString path = FDir->filePath(QStringLiteral("shared.ini"));
    // The file does not exist yet, and first keeps its own write pending until the flush.
    TIniFile first(path);
    first.WriteString(QStringLiteral("Mine"), QStringLiteral("a"), QStringLiteral("1"));
    // A pending write is readable from the store before any flush.
    QCOMPARE(first.ReadString(QStringLiteral("Mine"), QStringLiteral("a"), QString()), QStringLiteral("1"));
    {
        TIniFile second(path);
        second.WriteString(QStringLiteral("Theirs"), QStringLiteral("b"), QStringLiteral("2"));
        // second flushes Theirs to the file before first flushes, so first's flush must merge its
        // change into that newer file.
        second.UpdateFile();
    }
    first.UpdateFile();
    // Theirs comes first because it was in the file when first's write was replayed onto it.
    QCOMPARE(ReadAll(path), Crlf({"[Theirs]", "b=2", "", "[Mine]", "a=1", ""}));
    QCOMPARE(first.ReadString(QStringLiteral("Theirs"), QStringLiteral("b"), QString()), QStringLiteral("2"));
}

void tst_IniFiles::iniFileWritesOnDestruction()
{
    const QString path = FDir->filePath(QStringLiteral("late.ini"));
    {
        TIniFile ini(path);
        ini.WriteBool(QStringLiteral("S"), QStringLiteral("k"), true);
        // Writes stay in memory until a flush: the file does not exist before the store is
        // destroyed.
        QVERIFY(!QFile::exists(path));
    }
    QCOMPARE(ReadAll(path), Crlf({"[S]", "k=1", ""}));

    // Loading by path and flushing with UpdateFile makes TMemIniFile write the file too.
    TMemIniFile mem(path);
    QVERIFY(mem.ReadBool(QStringLiteral("S"), QStringLiteral("k"), false));
    mem.WriteBool(QStringLiteral("S"), QStringLiteral("k"), false);
    mem.UpdateFile();
    QCOMPARE(ReadAll(path), Crlf({"[S]", "k=0", ""}));
}

// An exception that leaves the scope of a batch of writes means the batch is unfinished: the
// file keeps its old content rather than half of the new.
void tst_IniFiles::iniFileDropsAnUnfinishedBatch()
{
    const QString path = FDir->filePath(QStringLiteral("batch.ini"));
    WriteAll(path, Crlf({"[Files]", "\"/old.oxt\"=1", ""}));
    // The registry key maps to home/Software/Batch.ini under the temporary folder.
    const QString key = QStringLiteral("Software\\Batch");
    try {
        TIniFile ini(path);
        TRegistryIniFile reg(key);
        // The same erase and write go to both stores through the shared base type, so both hold
        // pending changes when the bad write throws.
        for (TCustomIniFile* store : {static_cast<TCustomIniFile*>(&ini), static_cast<TCustomIniFile*>(&reg)}) {
            store->EraseSection(QStringLiteral("Files"));
            store->WriteBool(QStringLiteral("Files"), QStringLiteral("\"/new.oxt\""), true);
        }
        // A key with a line break is refused (see refusesWhatCannotReadBack). Its exception
        // unwinds through both stores' destructors.
        ini.WriteBool(QStringLiteral("Files"), QStringLiteral("\"/bad\n.oxt\""), true);
        QFAIL("a key with a line break was accepted");
    } catch (const EIniFileException&) {
    }
    // The unwinding destructors write nothing: the file keeps its old entry and the registry file
    // is never created.
    QCOMPARE(ReadAll(path), Crlf({"[Files]", "\"/old.oxt\"=1", ""}));
    QVERIFY(!QFileInfo::exists(FDir->filePath(QStringLiteral("home/Software/Batch.ini"))));
}

void tst_IniFiles::iniFileErrors()
{
    // An empty path is refused at construction.
    QVERIFY_THROWS_EXCEPTION(EIniFileException, TIniFile{QString()});
    // A folder where the file should be cannot be read.
    QVERIFY_THROWS_EXCEPTION(EFOpenError, TIniFile{FDir->path()});

    const QString blocker = FDir->filePath(QStringLiteral("plain-file"));
    WriteAll(blocker, "x");
    // Construction succeeds because the missing file reads as an empty store. Only the flush
    // fails, because no file can be created below a plain file.
    TIniFile ini(blocker + QStringLiteral("/sub.ini"));
    ini.WriteBool(QStringLiteral("S"), QStringLiteral("k"), true);
    try {
        ini.UpdateFile();
        QFAIL("UpdateFile succeeded below a plain file");
    } catch (const EFCreateError& e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("sub.ini")), e.what());
    }
    // The destructor tries the pending write again and warns with the path.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("sub\\.ini")));
}

// A file the user may write is saved also where no file can be created next to it, by writing
// it in place.
void tst_IniFiles::iniFileInReadOnlyFolder()
{
    // Permission checks do not hold back root, so the locked folder would not block anything.
    if (geteuid() == 0)
        QSKIP("root creates files in any folder");
    const QString folder = FDir->filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/app.ini");
    WriteAll(path, "[A]\na=1\n");
    // Without write permission on the folder, no file can be created next to app.ini, but app.ini
    // itself stays writable.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    // Write permission must come back before the temporary folder is removed, or its removal would
    // fail.
    const auto unlock = qScopeGuard([&] {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });

    TIniFile ini(path);
    ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("1"));
    // The existing file is rewritten in place: its LF endings and old section stay and the new
    // section follows.
    ini.UpdateFile();
    QCOMPARE(ReadAll(path), QByteArray("[A]\na=1\n\n[S]\nk=1\n\n"));

    TIniFile missing(folder + QStringLiteral("/new.ini"));
    missing.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("1"));
    // A file that does not exist yet cannot be created in the locked folder.
    QVERIFY_THROWS_EXCEPTION(EFCreateError, missing.UpdateFile());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("new\\.ini")));
}

// Each row maps a backslash-separated key to a path relative to a config folder. An empty path
// means the key is refused.
void tst_IniFiles::registryKeyPath_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("path"); // empty: refused

    QTest::newRow("three segments") << "Software\\Acme\\App" << "Software/Acme/App.ini";
    QTest::newRow("one segment") << "App" << "App.ini";
    QTest::newRow("dots inside a name") << "Software\\my.app" << "Software/my.app.ini";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("leading backslash") << "\\Software\\App" << "";
    QTest::newRow("absolute path") << "/etc/App" << "";
    QTest::newRow("trailing backslash") << "Software\\App\\" << "";
    QTest::newRow("empty segment") << "Software\\\\App" << "";
    QTest::newRow("dot segment") << "Software\\.\\App" << "";
    QTest::newRow("dot-dot segment") << "Software\\..\\..\\App" << "";
    QTest::newRow("dot-dot alone") << ".." << "";
    // '/' inside a segment is refused, so no segment can climb out of the config folder.
    QTest::newRow("slash inside a segment") << "Software\\a/../../b" << "";
    QTest::newRow("null character") << QStringLiteral("Soft") + QChar(0) + QStringLiteral("ware") << "";
}

void tst_IniFiles::registryKeyPath()
{
    QFETCH(QString, key);
    QFETCH(QString, path);

    // For refused keys, the path mapping, the user store and the machine store must all throw.
    if (!path.isEmpty()) {
        QCOMPARE(TRegistryIniFile::KeyToRelativePath(key), path);
        return;
    }
    QVERIFY_THROWS_EXCEPTION(EIniFileException, TRegistryIniFile::KeyToRelativePath(key));
    QVERIFY_THROWS_EXCEPTION(EIniFileException, TRegistryIniFile{key});
    QVERIFY_THROWS_EXCEPTION(EIniFileException, TRegistryIniFile::OpenMachine(key));
    // A refused key must leave the temporary folder empty; not even "home" may be created.
    QCOMPARE(QDir(FDir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void tst_IniFiles::registryRoundTrip()
{
    const QString key = QStringLiteral("Software\\Acme\\App");
    {
        TRegistryIniFile reg(key);
        // Default access is read-write.
        QVERIFY(!reg.ReadOnly());
        reg.WriteBool(QStringLiteral("Files"), QStringLiteral("\"/a.oxt\""), true);
        reg.WriteBool(QStringLiteral("Dictionaries"), QStringLiteral("\"x::y\""), true);
        reg.UpdateFile();
    }
    const QString file = FDir->filePath(QStringLiteral("home/Software/Acme/App.ini"));
    // Backslashes in the key become folders under XDG_CONFIG_HOME, with ".ini" added to the last
    // segment.
    QCOMPARE(ReadAll(file), Crlf({"[Files]", "\"/a.oxt\"=1", "", "[Dictionaries]", "\"x::y\"=1", ""}));

    TRegistryIniFile reader(key, TRegistryIniFile::TAccess::Read);
    // Read access finds the section written as "Files" under the spelling "files".
    QVERIFY(reader.ReadBool(QStringLiteral("files"), QStringLiteral("\"/a.oxt\""), false));
    QVERIFY(reader.ReadBool(QStringLiteral("Dictionaries"), QStringLiteral("\"x::y\""), false));
}

void tst_IniFiles::registryReadOnlyNeverCreates()
{
    {
        // Opening a missing key read-only yields an empty store rather than an error.
        TRegistryIniFile reg(QStringLiteral("Software\\Missing"), TRegistryIniFile::TAccess::Read);
        QStringList sections;
        reg.ReadSections(sections);
        QVERIFY(sections.isEmpty());
        // Write and erase both throw on a read-only store.
        QVERIFY_THROWS_EXCEPTION(EIniFileException, reg.WriteBool(QStringLiteral("S"), QStringLiteral("k"), true));
        QVERIFY_THROWS_EXCEPTION(EIniFileException, reg.EraseSection(QStringLiteral("S")));
        // Flushing a read-only store writes nothing and does not throw.
        reg.UpdateFile();
    }
    // Read-only access never creates even the home folder.
    QVERIFY(!QFileInfo::exists(FDir->filePath(QStringLiteral("home"))));
}

// The machine store is the first system folder that has the key; it never writes.
void tst_IniFiles::machineStore()
{
    const QString relative = QStringLiteral("Software/Acme/Tools.ini");
    QVERIFY(QDir(FDir->path()).mkpath(QStringLiteral("sys2/Software/Acme")));
    // Only sys2 holds the key at first, so the machine store must fall back to it.
    WriteAll(FDir->filePath(QStringLiteral("sys2/") + relative), "[Setup]\nRootPath=/opt/two\n");

    auto machine = TRegistryIniFile::OpenMachine(QStringLiteral("Software\\Acme\\Tools"));
    // The machine store is always read-only.
    QVERIFY(machine->ReadOnly());
    QCOMPARE(machine->ReadString(QStringLiteral("Setup"), QStringLiteral("RootPath"), QString()), QStringLiteral("/opt/two"));
    QVERIFY_THROWS_EXCEPTION(EIniFileException,
                             machine->WriteString(QStringLiteral("Setup"), QStringLiteral("RootPath"), QStringLiteral("/x")));

    QVERIFY(QDir(FDir->path()).mkpath(QStringLiteral("sys1/Software/Acme")));
    WriteAll(FDir->filePath(QStringLiteral("sys1/") + relative), "[Setup]\nRootPath=/opt/one\n");
    // Now sys1, which comes first in XDG_CONFIG_DIRS, holds the key too, and its file wins.
    machine = TRegistryIniFile::OpenMachine(QStringLiteral("Software\\Acme\\Tools"));
    QCOMPARE(machine->ReadString(QStringLiteral("Setup"), QStringLiteral("RootPath"), QString()), QStringLiteral("/opt/one"));

    // Not the user's store.
    TRegistryIniFile user(QStringLiteral("Software\\Acme\\Tools"), TRegistryIniFile::TAccess::Read);
    // The user store reads XDG_CONFIG_HOME only, so it does not see the machine files.
    QVERIFY(!user.SectionExists(QStringLiteral("Setup")));

    machine = TRegistryIniFile::OpenMachine(QStringLiteral("Software\\Acme\\Nothing"));
    // A key no system folder holds yields an empty store instead of an exception.
    QVERIFY(!machine->SectionExists(QStringLiteral("Setup")));
}

// Runs the tests without a GUI application. The moc include is needed because Q_OBJECT is declared
// in this source file.
QTEST_GUILESS_MAIN(tst_IniFiles)
#include "tst_inifiles.moc"
