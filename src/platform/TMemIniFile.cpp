#include "platform/TMemIniFile.h"

#include "platform/Exception.h"

#include <QFileDevice>
#include <QIODevice>

// The file is written back whole, in UTF-8: bytes of another encoding would not survive that.
TMemIniFile::TMemIniFile(const QString& AFileName)
    : TSectionsIniFile(AFileName, TIniSections::TRewrittenPlace::End)
{
    QByteArray bytes;
    if (!AFileName.isEmpty() && TIniSections::ReadFileBytes(AFileName, bytes)) {
        TIniSections::CheckUtf8Text(bytes, TIniSections::FileSource(AFileName));
        Sections().SetLines(TIniSections::BytesToLines(bytes));
    }
}

void TMemIniFile::GetStrings(QStringList& AList) const
{
    AList = Sections().Lines();
}

void TMemIniFile::SetStrings(const QStringList& AList)
{
    Sections().SetLines(AList);
}

void TMemIniFile::Clear()
{
    Sections().Clear();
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
    const QByteArray bytes = TIniSections::LinesToBytes(Sections().Lines());
    if (!AStream.isWritable())
        throw EIniFileException(QStringLiteral("Cannot write INI text: the stream is not open for writing"));
    if (AStream.write(bytes) != bytes.size())
        throw EIniFileException(QStringLiteral("Cannot write INI text to the stream: %1").arg(AStream.errorString()));
}

void TMemIniFile::UpdateFile()
{
    if (!FileName().isEmpty())
        TIniSections::WriteFileBytes(FileName(), TIniSections::LinesToBytes(Sections().Lines()));
}
