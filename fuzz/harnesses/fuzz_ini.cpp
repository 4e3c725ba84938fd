// The INI stores. The in-memory store reads the text, writes its text form, and reads that back
// as the same sections, keys and values, written again byte for byte. The file store reads the
// text as a file, makes a few writes chosen from what it read (change a value, delete a key,
// erase a section, erase one and write it again, add a section), updates the file, and a fresh
// store must read the file as the writing store saw it; an update that is refused leaves the
// file's bytes as they were.
//
// Input: the INI text.

#include "FuzzParts.h"
#include "platform/Exception.h"
#include "platform/TIniFile.h"
#include "platform/TMemIniFile.h"

#include <QBuffer>
#include <QFile>
#include <QPair>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

using TEntries = QList<QPair<QString, QString>>;
using TContent = QList<QPair<QString, TEntries>>;

TEntries Entries(const TCustomIniFile& AIni, const QString& ASection)
{
    QStringList keys;
    AIni.ReadSection(ASection, keys);
    TEntries entries;
    for (const QString& key : std::as_const(keys))
        entries.append({key, AIni.ReadString(ASection, key, QStringLiteral("<missing>"))});
    return entries;
}

TContent Content(const TCustomIniFile& AIni)
{
    QStringList sections;
    AIni.ReadSections(sections);
    TContent content;
    for (const QString& section : std::as_const(sections))
        content.append({section, Entries(AIni, section)});
    return content;
}

QByteArray SaveToBytes(const TMemIniFile& AIni)
{
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    AIni.SaveToStream(stream);
    return stream.data();
}

void MemoryRoundTrip(const QByteArray& AText)
{
    TMemIniFile first;
    QBuffer input;
    input.setData(AText);
    input.open(QIODevice::ReadOnly);
    try {
        first.LoadFromStream(input);
    } catch (const EIniFileException&) {
        return; // not UTF-8 text
    }
    const QByteArray saved = SaveToBytes(first);
    TMemIniFile second;
    QBuffer output;
    output.setData(saved);
    output.open(QIODevice::ReadOnly);
    try {
        second.LoadFromStream(output);
    } catch (const EIniFileException& e) {
        FuzzExpect(false, qPrintable(QStringLiteral("the saved text loads, but: ") + e.Message()));
    }
    FuzzExpect(Content(second) == Content(first), "the saved text reads as what was loaded");
    FuzzExpect(SaveToBytes(second) == saved, "the saved text saves again unchanged");
}

// Writes that the store refuses (a key or value it cannot hold) are skipped.
template <typename Write>
void TryWrite(Write AWrite)
{
    try {
        AWrite();
    } catch (const EIniFileException&) {
    }
}

void MakeWrites(TIniFile& AIni)
{
    QStringList sections;
    AIni.ReadSections(sections);
    if (sections.size() > 0) {
        QStringList keys;
        AIni.ReadSection(sections.at(0), keys);
        TryWrite([&] { AIni.WriteString(sections.at(0), keys.value(0, QStringLiteral("key")), QStringLiteral("changed")); });
    }
    if (sections.size() > 1) {
        QStringList keys;
        AIni.ReadSection(sections.at(1), keys);
        if (!keys.isEmpty())
            AIni.DeleteKey(sections.at(1), keys.last());
    }
    if (sections.size() > 2)
        AIni.EraseSection(sections.at(2));
    if (sections.size() > 3) {
        const TEntries entries = Entries(AIni, sections.at(3));
        AIni.EraseSection(sections.at(3));
        for (const QPair<QString, QString>& entry : entries)
            TryWrite([&] { AIni.WriteString(sections.at(3), entry.first, entry.second); });
    }
    TryWrite([&] { AIni.WriteString(QStringLiteral("Fuzz"), QStringLiteral("key"), QStringLiteral("value")); });
}

QByteArray FileBytes(const QString& APath)
{
    QFile file(APath);
    FuzzExpect(file.open(QIODevice::ReadOnly), "the INI file can be read");
    return file.readAll();
}

void FileUpdate(const QByteArray& AText)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fuzz.ini"));
    {
        QFile file(path);
        FuzzExpect(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(AText) == AText.size(),
                   "the INI file can be written");
    }
    try {
        TIniFile ini(path);
        MakeWrites(ini);
        const TContent written = Content(ini);
        try {
            ini.UpdateFile();
        } catch (const EIniFileException&) {
            FuzzExpect(FileBytes(path) == AText, "a refused update leaves the file as it was");
            return;
        }
        FuzzExpect(Content(ini) == written, "updating the file keeps what the store reads");
        const TIniFile fresh(path);
        FuzzExpect(Content(fresh) == written, "the updated file reads as the store saw it");
    } catch (const EIniFileException&) {
        // a file that is no 8-bit text; the store refused it when opening
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    const QByteArray text(reinterpret_cast<const char*>(AData), qsizetype(ASize));
    MemoryRoundTrip(text);
    FileUpdate(text);
    return 0;
}
