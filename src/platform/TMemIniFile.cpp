#include "platform/TMemIniFile.h"

#include "platform/Exception.h"

#include <QFileDevice>
#include <QIODevice>

// The file is written back whole, in UTF-8: bytes of another encoding would not survive that.
TMemIniFile::TMemIniFile(const QString& AFileName)
    : TCustomIniFile(AFileName)
{
    QByteArray bytes;
    if (!AFileName.isEmpty() && TIniSections::ReadFileBytes(AFileName, bytes)) {
        TIniSections::CheckUtf8Text(bytes, TIniSections::FileSource(AFileName));
        FSections.SetLines(TIniSections::BytesToLines(bytes));
    }
}

void TMemIniFile::GetStrings(QStringList& AList) const
{
    AList = FSections.Lines();
}

void TMemIniFile::SetStrings(const QStringList& AList)
{
    FSections.SetLines(AList);
}

void TMemIniFile::Clear()
{
    FSections.Clear();
}

// A device that is not open for reading, or bytes that are no UTF-8 text (another file, a text
// cut inside a character, UTF-16), would otherwise read as an empty or a garbled store, and
// loading an empty configuration is not a harmless no-op: it deactivates every dictionary.
// Such input is refused before the store changes.
void TMemIniFile::LoadFromStream(QIODevice& AStream)
{
    const auto* file = qobject_cast<const QFileDevice*>(&AStream);
    const QString source = file && !file->fileName().isEmpty() ? TIniSections::FileSource(file->fileName())
                                                               : QStringLiteral("the stream");
    if (!AStream.isReadable())
        throw EIniFileException(QStringLiteral("Cannot read %1: it is not open for reading").arg(source));
    const QByteArray bytes = TIniSections::ReadText(AStream, source);
    TIniSections::CheckUtf8Text(bytes, source);
    SetStrings(TIniSections::BytesToLines(bytes));
}

void TMemIniFile::SaveToStream(QIODevice& AStream) const
{
    const QByteArray bytes = TIniSections::LinesToBytes(FSections.Lines());
    if (!AStream.isWritable())
        throw EIniFileException(QStringLiteral("Cannot write INI text: the stream is not open for writing"));
    if (AStream.write(bytes) != bytes.size())
        throw EIniFileException(QStringLiteral("Cannot write INI text to the stream: %1").arg(AStream.errorString()));
}

QString TMemIniFile::ReadString(const QString& Section, const QString& Ident, const QString& Default) const
{
    QString value;
    return FSections.ReadString(Section, Ident, value) ? value : Default;
}

void TMemIniFile::WriteString(const QString& Section, const QString& Ident, const QString& Value)
{
    FSections.WriteString(Section, Ident, Value);
}

void TMemIniFile::ReadSection(const QString& Section, QStringList& Strings) const
{
    FSections.ReadSection(Section, Strings);
}

void TMemIniFile::ReadSections(QStringList& Strings) const
{
    FSections.ReadSections(Strings);
}

bool TMemIniFile::SectionExists(const QString& Section) const
{
    return FSections.SectionExists(Section);
}

bool TMemIniFile::ValueExists(const QString& Section, const QString& Ident) const
{
    return FSections.ValueExists(Section, Ident);
}

bool TMemIniFile::CanStoreEntry(const QString& Ident, const QString& Value) const
{
    return TIniSections::CanStoreEntry(Ident, Value);
}

void TMemIniFile::EraseSection(const QString& Section)
{
    FSections.EraseSection(Section);
}

void TMemIniFile::DeleteKey(const QString& Section, const QString& Ident)
{
    FSections.DeleteKey(Section, Ident);
}

void TMemIniFile::UpdateFile()
{
    if (!FileName().isEmpty())
        TIniSections::WriteFileBytes(FileName(), TIniSections::LinesToBytes(FSections.Lines()));
}
