/*
 * Tests the archive reader TZipFile against archives that MakeZip builds in memory, many of them
 * altered byte by byte before being handed over in a QBuffer. Each test opens a TZipFile over a
 * stream, either directly or through TOpenZip, and reads entries by name with Read, which may take
 * a size limit. Every failure is expected as EZipException, and several tests check its exact
 * message. The helpers in the anonymous namespace patch the raw bytes of sizes or names in both
 * the local header and the central directory, so the two records still agree. The damage tests run
 * CheckDamagedArchive over many variants of one archive and require that wrong bytes never come
 * back.
 */
#include "platform/Exception.h"
#include "platform/TZipFile.h"

#include "ZipBytes.h"
#include "ZipWriter.h"

#include <QBuffer>
#include <QTemporaryFile>
#include <QtEndian>
#include <QtTest>

using QorPack::MakeZip;
using QorPack::TZipMethod;
using ZipBytes::CentralDirectoryOffset;
using ZipBytes::FirstEntryDataOffset;
using ZipBytes::TOpenZip;
using TEntries = QList<QPair<QString, QByteArray>>;

namespace {

// A stream that cannot seek, like a pipe or a socket.
class TSequentialBuffer : public QBuffer
{
public:
    using QBuffer::QBuffer;
    // Reporting sequential is enough for Open to refuse this buffer in the "sequential" row of
    // unusableStreams, even though its data could still be read.
    bool isSequential() const override { return true; }
};

TEntries SampleEntries()
{
    // Three kinds of content: repeated text that compresses, bytes including NUL and 0xFF that
    // must come back untouched, and an entry of zero length.
    return {{QStringLiteral("alpha.txt"), QByteArray("alpha contents, alpha contents, alpha contents\n")},
            {QStringLiteral("data/beta.bin"), QByteArrayLiteral("\x00\x01\x02\xff binary \xfe")},
            {QStringLiteral("empty"), QByteArray()}};
}

// The uncompressed size of the first entry, in its local header and in the central directory.
void PatchUncompressedSize(QByteArray& AZip, quint32 ASize)
{
    // Assumes the first entry's local header starts at offset 0 of the archive. In the zip format,
    // its uncompressed-size field sits 22 bytes into that header and 24 bytes into the matching
    // central directory record.
    qToLittleEndian<quint32>(ASize, AZip.data() + 22);                              // local header
    qToLittleEndian<quint32>(ASize, AZip.data() + CentralDirectoryOffset(AZip) + 24); // central directory
}

// Gives an entry another name of the same length in its local header and in the central
// directory; zip writers refuse to write two entries of one name themselves.
void RenameEntry(QByteArray& AZip, const QByteArray& AFrom, const QByteArray& ATo)
{
    // Equal lengths keep every later offset valid. Exactly two occurrences means the old name
    // appears only in the entry's two headers and not, by chance, inside data or another name.
    Q_ASSERT(AFrom.size() == ATo.size() && AZip.count(AFrom) == 2);
    AZip.replace(AFrom, ATo);
}

// Opens AZip and reads every entry of AExpected. Whatever the damage, the archive layer may only
// raise EZipException, and what it does deliver must be the original bytes.
QString CheckDamagedArchive(const QByteArray& AZip, const TEntries& AExpected)
{
    // An empty result means the archive behaved: it either refused the bytes or returned the right
    // data. Any exception other than EZipException escapes from here and fails the calling test.
    QBuffer buffer;
    buffer.setData(AZip);
    buffer.open(QIODevice::ReadOnly);
    TZipFile zip;
    try {
        zip.Open(&buffer);
    } catch (const EZipException&) {
        // Refusing to open is an acceptable answer to damage.
        return {};
    }
    for (const auto& [name, data] : AExpected) {
        try {
            // A refused entry is skipped so the remaining entries are still checked. Only a
            // successful read with different bytes is reported.
            if (zip.Read(name) != data)
                return QStringLiteral("wrong bytes delivered for \"%1\"").arg(name);
        } catch (const EZipException&) {
        }
    }
    return {};
}

} // namespace

// Each slot with a _data partner runs once per row added there, with the row's values fetched by
// QFETCH.
class tst_OxtZipFile : public QObject
{
    Q_OBJECT

private slots:
    void readsEntries_data();
    void readsEntries();
    void namesAreMatchedExactly_data();
    void namesAreMatchedExactly();
    void missingEntry();
    void duplicateNames_data();
    void duplicateNames();
    void unusableStreams_data();
    void unusableStreams();
    void notAnArchive_data();
    void notAnArchive();
    void truncatedArchives();
    void flippedBytes();
    void damagedCompressedData();
    void entrySizeLimit_data();
    void entrySizeLimit();
    void headerClaimingHugeSizeIsRefused();
    void streamIsBorrowed();
    void streamClosedWhileOpen();
    void readsFromFile();
};

void tst_OxtZipFile::readsEntries_data()
{
    QTest::addColumn<TEntries>("entries");
    QTest::addColumn<TZipMethod>("method");

    // Both compression methods read the same contents, so stored and deflated entries are compared
    // against one expected set.
    QTest::newRow("deflated") << SampleEntries() << TZipMethod::Deflate;
    QTest::newRow("stored") << SampleEntries() << TZipMethod::Store;
    // Names are keys, never paths: nothing is resolved or written.
    QTest::newRow("path-like names")
        << TEntries{{QStringLiteral("../escape.txt"), "up"},
                    {QStringLiteral("/absolute.txt"), "abs"},
                    {QStringLiteral("a/../b.txt"), "dots"},
                    {QStringLiteral("dir\\back.txt"), "backslash"}}
        << TZipMethod::Deflate;
    QTest::newRow("non-ASCII names") << TEntries{{QStringLiteral("wörter/größe.dic"), "umlaut"},
                                                 {QStringLiteral("словарь.aff"), "cyrillic"}}
                                     << TZipMethod::Deflate;
    // 3 * 1024 * 1024 + 17 = 3145745 bytes, which checks that the tail past the last whole
    // mebibyte arrives as well.
    QTest::newRow("large entry") << TEntries{{QStringLiteral("big.dic"), QByteArray(3 * 1024 * 1024 + 17, 'x')}}
                                 << TZipMethod::Deflate;
}

void tst_OxtZipFile::readsEntries()
{
    QFETCH(TEntries, entries);
    QFETCH(TZipMethod, method);

    TOpenZip opened(MakeZip(entries, method));
    TZipFile& zip = opened.Zip;
    QVERIFY(zip.IsOpen());
    for (const auto& [name, data] : entries) {
        QVERIFY2(zip.HasEntry(name), qPrintable(name));
        QCOMPARE(zip.Read(name), data);
    }
    // After Close the entry table is gone too, so HasEntry answers false for a name that was just
    // read.
    zip.Close();
    QVERIFY(!zip.IsOpen());
    QVERIFY(!zip.HasEntry(entries.first().first));
}

void tst_OxtZipFile::namesAreMatchedExactly_data()
{
    QTest::addColumn<QString>("lookup");
    QTest::addColumn<bool>("found");

    QTest::newRow("exact") << QStringLiteral("Dir/Description.xml") << true;
    QTest::newRow("other letter case") << QStringLiteral("dir/description.xml") << false;
    QTest::newRow("leading slash") << QStringLiteral("/Dir/Description.xml") << false;
    QTest::newRow("dot segment") << QStringLiteral("./Dir/Description.xml") << false;
    QTest::newRow("backslash") << QStringLiteral("Dir\\Description.xml") << false;
    QTest::newRow("file name only") << QStringLiteral("Description.xml") << false;
    // A QString may carry an embedded NUL; the lookup must not stop there and match the part
    // before it.
    QTest::newRow("NUL after the name") << QStringLiteral("Dir/Description.xml") + QChar(0) + QStringLiteral("x")
                                         << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("parent path resolved") << QStringLiteral("escape.txt") << false;
    // The archive holds "../escape.txt" as written. Only that exact spelling finds it; the
    // resolved form "escape.txt" in the row above does not.
    QTest::newRow("parent path as written") << QStringLiteral("../escape.txt") << true;
}

void tst_OxtZipFile::namesAreMatchedExactly()
{
    QFETCH(QString, lookup);
    QFETCH(bool, found);

    TOpenZip opened(MakeZip({{QStringLiteral("Dir/Description.xml"), "d"}, {QStringLiteral("../escape.txt"), "e"}}));
    TZipFile& zip = opened.Zip;
    QCOMPARE(zip.HasEntry(lookup), found);
    // A name that HasEntry denies must also make Read throw, rather than return empty data.
    if (!found)
        QVERIFY_THROWS_EXCEPTION(EZipException, zip.Read(lookup));
}

void tst_OxtZipFile::missingEntry()
{
    TOpenZip opened(MakeZip(SampleEntries()));
    TZipFile& zip = opened.Zip;
    try {
        zip.Read(QStringLiteral("nope.dic"));
        QFAIL("no error raised");
    } catch (const EZipException& e) {
        QCOMPARE(e.Message(), QStringLiteral("Zip entry \"nope.dic\" not found"));
    }
}

void tst_OxtZipFile::duplicateNames_data()
{
    QTest::addColumn<QByteArray>("renamed"); // the second entry, "y.dic", is renamed to this
    QTest::addColumn<QString>("duplicate");  // empty: the names differ and both entries are read

    // In every row but the last, the names differ in bytes but the archive layer treats them as
    // one. In the last row only letter case differs, so both entries stay distinct.
    QTest::newRow("same name") << QByteArray("x.dic") << QStringLiteral("x.dic");
    // libzip reads a NUL in a name as a space.
    QTest::newRow("NUL and space") << QByteArray("a\0b.dic", 7) << QStringLiteral("a b.dic");
    // A name without the UTF-8 flag that is not UTF-8 is CP437: 0x82 is "é".
    QTest::newRow("CP437 and UTF-8") << QByteArray("\x82.dic") << QString::fromUtf8("\u00e9.dic");
    QTest::newRow("other letter case") << QByteArray("X.dic") << QString();
}

void tst_OxtZipFile::duplicateNames()
{
    QFETCH(QByteArray, renamed);
    QFETCH(QString, duplicate);

    // The first entry holds the name the second one is compared with.
    const QString first = duplicate.isEmpty() ? QStringLiteral("x.dic") : duplicate;
    // The placeholder has the same byte length as the renamed name, as RenameEntry requires:
    // "a\0b.dic" (7 bytes) gets "yyy.dic", and "X.dic" (5 bytes) gets "y.dic".
    const QString placeholder = QStringLiteral("y").repeated(renamed.size() - 4) + QStringLiteral(".dic");
    QByteArray bytes = MakeZip({{first, "first"}, {placeholder, "second"}});
    // The renamed bytes are spliced in after writing, so raw bytes such as a NUL or a byte that is
    // not UTF-8 end up in the archive exactly as given.
    RenameEntry(bytes, placeholder.toUtf8(), renamed);

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TZipFile zip;
    if (duplicate.isEmpty()) {
        zip.Open(&buffer);
        QCOMPARE(zip.Read(first), QByteArray("first"));
        QCOMPARE(zip.Read(QString::fromUtf8(renamed)), QByteArray("second"));
        return;
    }
    try {
        zip.Open(&buffer);
        QFAIL("an archive with two entries of one name was opened");
    } catch (const EZipException& e) {
        QCOMPARE(e.Message(), QStringLiteral("Ambiguous zip archive: more than one entry is named \"%1\"").arg(duplicate));
    }
    // A refused Open leaves the archive closed rather than half open.
    QVERIFY(!zip.IsOpen());
}

void tst_OxtZipFile::unusableStreams_data()
{
    QTest::addColumn<int>("kind");
    // 0 passes a null pointer, 1 a buffer with data that was never opened, 2 a buffer opened for
    // writing only, and 3 a readable one that cannot seek.
    QTest::newRow("no stream") << 0;
    QTest::newRow("closed") << 1;
    QTest::newRow("write only") << 2;
    QTest::newRow("sequential") << 3;
}

void tst_OxtZipFile::unusableStreams()
{
    QFETCH(int, kind);

    const QByteArray bytes = MakeZip(SampleEntries());
    QBuffer buffer;
    TSequentialBuffer sequential;
    QIODevice* stream = nullptr;
    switch (kind) {
    case 1:
        buffer.setData(bytes);
        stream = &buffer;
        break;
    case 2:
        buffer.setData(bytes);
        buffer.open(QIODevice::WriteOnly);
        stream = &buffer;
        break;
    case 3:
        sequential.setData(bytes);
        sequential.open(QIODevice::ReadOnly);
        stream = &sequential;
        break;
    default:
        break;
    }
    TZipFile zip;
    QVERIFY_THROWS_EXCEPTION(EZipException, zip.Open(stream));
    QVERIFY(!zip.IsOpen());
}

void tst_OxtZipFile::notAnArchive_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty stream") << QByteArray();
    QTest::newRow("text") << QByteArray("<?xml version=\"1.0\"?><description/>");
    QTest::newRow("binary") << QByteArray(4096, '\xA5');
    // 30 bytes is the fixed part of a zip local header. The entry's signature is present but there
    // is no end record, so this still counts as no archive.
    QTest::newRow("local header only") << MakeZip(SampleEntries()).left(30);
}

void tst_OxtZipFile::notAnArchive()
{
    QFETCH(QByteArray, bytes);

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TZipFile zip;
    try {
        zip.Open(&buffer);
        QFAIL("opened");
    } catch (const EZipException& e) {
        // The same message is expected for every row, including the empty stream.
        QCOMPARE(e.Message(), QStringLiteral("Not a zip archive"));
    }
    QVERIFY(!zip.IsOpen());
}

void tst_OxtZipFile::truncatedArchives()
{
    // The end record sits at the very end, so every cut must be refused when opening.
    const QByteArray whole = MakeZip(SampleEntries());
    // Every proper prefix is tried, from 0 bytes up to one short of the whole; the full length is
    // left out because it opens.
    for (qsizetype length = 0; length < whole.size(); ++length) {
        QBuffer buffer;
        buffer.setData(whole.left(length));
        buffer.open(QIODevice::ReadOnly);
        TZipFile zip;
        QVERIFY_THROWS_EXCEPTION(EZipException, zip.Open(&buffer));
    }
}

void tst_OxtZipFile::flippedBytes()
{
    for (TZipMethod method : {TZipMethod::Deflate, TZipMethod::Store}) {
        const QByteArray whole = MakeZip(SampleEntries(), method);
        for (qsizetype offset = 0; offset < whole.size(); ++offset) {
            // The masks flip the lowest bit, the highest bit and all eight bits. Each archive is
            // therefore tried in 3 * size variants per method, with headers, data and end record
            // all hit.
            for (char mask : {'\x01', '\x80', '\xFF'}) {
                QByteArray damaged = whole;
                damaged[offset] = char(damaged[offset] ^ mask);
                const QString problem = CheckDamagedArchive(damaged, SampleEntries());
                // The report names the offset and mask so that a failing variant can be rebuilt.
                QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("offset %1 mask %2: %3")
                                                           .arg(offset).arg(int(quint8(mask))).arg(problem)));
            }
        }
    }
}

void tst_OxtZipFile::damagedCompressedData()
{
    // 45 characters repeated 200 times give 9000 bytes of text.
    const QByteArray text = QByteArray("The quick brown fox jumps over the lazy dog. ").repeated(200);
    QByteArray bytes = MakeZip({{QStringLiteral("words.dic"), text}});
    const qsizetype data = FirstEntryDataOffset(bytes);
    // Overwrites 16 bytes with 0xFF, starting 4 bytes past the start of the entry's data. The
    // headers stay intact, so Open succeeds and only Read meets the damage.
    for (qsizetype i = data + 4; i < data + 20; ++i)
        bytes[i] = '\xFF';

    TOpenZip opened(bytes);
    TZipFile& zip = opened.Zip;
    try {
        zip.Read(QStringLiteral("words.dic"));
        QFAIL("damaged data was delivered");
    } catch (const EZipException& e) {
        // Only the prefix is fixed; the text after the colon is not checked.
        QVERIFY2(e.Message().startsWith(QStringLiteral("Damaged zip entry \"words.dic\": ")), qPrintable(e.Message()));
    }
}

void tst_OxtZipFile::entrySizeLimit_data()
{
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<quint32>("headerSize"); // 0: the header tells the truth
    QTest::addColumn<bool>("accepted");

    // size is the entry's exact length. A limit equal to it is accepted and one byte less is
    // refused, so the limit is inclusive.
    constexpr qint64 size = 4 * 1024 * 1024;
    QTest::newRow("within the limit") << size << quint32(0) << true;
    QTest::newRow("one byte over the limit") << size - 1 << quint32(0) << false;
    QTest::newRow("far over the limit") << qint64(1024 * 1024) << quint32(0) << false;
    QTest::newRow("zero limit") << qint64(0) << quint32(0) << false;
    // A bomb whose header claims a harmless size: the data itself must be counted.
    QTest::newRow("header understates the size") << qint64(1024 * 1024) << quint32(100) << false;
}

void tst_OxtZipFile::entrySizeLimit()
{
    QFETCH(qint64, limit);
    QFETCH(quint32, headerSize);
    QFETCH(bool, accepted);

    const QByteArray content(4 * 1024 * 1024, '\0'); // compresses to a few KiB
    QByteArray bytes = MakeZip({{QStringLiteral("bomb.dic"), content}});
    // Only the header's size fields change; the deflated data still expands to the full 4 MiB.
    if (headerSize != 0)
        PatchUncompressedSize(bytes, headerSize);

    TOpenZip opened(bytes);
    TZipFile& zip = opened.Zip;
    if (accepted) {
        QCOMPARE(zip.Read(QStringLiteral("bomb.dic"), limit), content);
        return;
    }
    try {
        zip.Read(QStringLiteral("bomb.dic"), limit);
        QFAIL("entry over the limit was delivered");
    } catch (const EZipException& e) {
        // The message names the limit that was passed, not the entry's real size.
        QCOMPARE(e.Message(), QStringLiteral("Zip entry \"bomb.dic\" is larger than %1 bytes").arg(limit));
    }
}

void tst_OxtZipFile::headerClaimingHugeSizeIsRefused()
{
    // Refused on the header's word, before anything is allocated; a larger limit argument is
    // clamped to the archive-wide one.
    QByteArray bytes = MakeZip({{QStringLiteral("huge.dic"), QByteArray("small")}});
    // KMaxEntrySize + 1 goes into both size fields while the data stays five bytes, so only the
    // header can cause the refusal.
    PatchUncompressedSize(bytes, quint32(TZipFile::KMaxEntrySize + 1));
    TOpenZip opened(bytes);
    TZipFile& zip = opened.Zip;
    try {
        zip.Read(QStringLiteral("huge.dic"), TZipFile::KMaxEntrySize * 4);
        QFAIL("no error raised");
    } catch (const EZipException& e) {
        // The reported limit is KMaxEntrySize even though four times that was asked for.
        QCOMPARE(e.Message(), QStringLiteral("Zip entry \"huge.dic\" is larger than %1 bytes").arg(TZipFile::KMaxEntrySize));
    }
}

void tst_OxtZipFile::streamIsBorrowed()
{
    const TEntries entries = SampleEntries();
    QBuffer buffer;
    buffer.setData(MakeZip(entries));
    buffer.open(QIODevice::ReadOnly);
    {
        TZipFile zip;
        zip.Open(&buffer);
        // Reads must not depend on where the stream stands: the position is moved to 3 and then to
        // the end, and each following Read still returns the right bytes.
        QCOMPARE(zip.Read(entries[1].first), entries[1].second);
        // Someone else moves the shared stream between reads.
        buffer.seek(3);
        QCOMPARE(zip.Read(entries[0].first), entries[0].second);
        buffer.seek(buffer.size());
        QCOMPARE(zip.Read(entries[1].first), entries[1].second);
    }
    // Destroying the TZipFile at the closing brace above must leave the stream open, because the
    // archive does not own it.
    QVERIFY(buffer.isOpen());
    // Reopening over the same stream works after the archive is gone.
    TZipFile again;
    // Opens with the stream left at whatever position the last read put it.
    again.Open(&buffer);
    QCOMPARE(again.Read(entries[0].first), entries[0].second);
}

void tst_OxtZipFile::streamClosedWhileOpen()
{
    TOpenZip opened(MakeZip(SampleEntries()));
    TZipFile& zip = opened.Zip;
    // The buffer belongs to TOpenZip, so closing it leaves the archive holding a closed stream,
    // which Read must turn into EZipException.
    opened.Buffer.close();
    QVERIFY_THROWS_EXCEPTION(EZipException, zip.Read(SampleEntries().first().first));
}

void tst_OxtZipFile::readsFromFile()
{
    const TEntries entries = SampleEntries();
    QTemporaryFile file;
    QVERIFY(file.open());
    // QTemporaryFile opens read-write, so the handle that wrote the archive is the one handed to
    // Open.
    file.write(MakeZip(entries));
    file.seek(0);
    TZipFile zip;
    zip.Open(&file);
    for (const auto& [name, data] : entries)
        QCOMPARE(zip.Read(name), data);
}

QTEST_GUILESS_MAIN(tst_OxtZipFile)
#include "tst_OxtZipFile.moc"
