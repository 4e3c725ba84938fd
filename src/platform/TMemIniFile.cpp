#include "platform/TMemIniFile.h"

#include "platform/Exception.h"

#include <QIODevice>

TMemIniFile::TMemIniFile(const QString& AFileName)
    : TCustomIniFile(AFileName)
{
    QByteArray bytes;
    if (!AFileName.isEmpty() && TIniSections::ReadFileBytes(AFileName, bytes))
        FSections.SetLines(TIniSections::BytesToLines(bytes));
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

// A device that is not open for reading would otherwise read as an empty store, and loading
// an empty configuration is not a harmless no-op: it deactivates every dictionary.
void TMemIniFile::LoadFromStream(QIODevice& AStream)
{
    if (!AStream.isReadable())
        throw EIniFileException(QStringLiteral("Cannot read INI text: the stream is not open for reading"));
    const QByteArray bytes = AStream.readAll();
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
