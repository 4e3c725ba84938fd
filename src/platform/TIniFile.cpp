#include "platform/TIniFile.h"

#include "platform/Exception.h"

#include <QtGlobal>

#include <exception>

TIniFile::TIniFile(const QString& AFileName)
    : TSectionsIniFile(AFileName, TIniSections::TRewrittenPlace::Kept)
    , FUncaughtAtCreation(std::uncaught_exceptions())
{
    if (AFileName.isEmpty())
        throw EIniFileException(QStringLiteral("An INI file needs a file name"));
    QByteArray bytes;
    if (TIniSections::ReadFileBytes(AFileName, bytes))
        Sections().SetLines(TIniSections::BytesToLines(bytes));
}

// A destructor cannot raise: callers that must know whether their writes reached the disk
// call UpdateFile themselves.
TIniFile::~TIniFile()
{
    if (FPending.isEmpty() || Unwinding())
        return;
    try {
        TIniFile::UpdateFile();
    } catch (const Exception& e) {
        qWarning("%s", e.what());
    }
}

bool TIniFile::Unwinding() const
{
    return std::uncaught_exceptions() > FUncaughtAtCreation;
}

// The write is applied at once, so that a value the text form cannot hold is refused here and
// never recorded, and then kept for replaying on the file's current content.
void TIniFile::Apply(TWrite AWrite)
{
    TSectionsIniFile::Apply(AWrite);
    FPending.append(std::move(AWrite));
}

// The file is read afresh and the writes are replayed on what it holds now, so that a section
// another program changed in the meantime keeps that change; only the sections the writes
// changed are written anew, every other byte stays as it is.
void TIniFile::UpdateFile()
{
    if (FPending.isEmpty())
        return;
    QByteArray before;
    const bool exists = TIniSections::ReadFileBytes(FileName(), before);
    TIniSections current(TIniSections::TRewrittenPlace::Kept);
    current.SetLines(TIniSections::BytesToLines(before));
    for (const TWrite& write : std::as_const(FPending))
        write(current);
    QByteArray after;
    try {
        after = current.RewriteFileBytes(before);
    } catch (const EIniFileException& e) {
        throw EIniFileException(QStringLiteral("Cannot update file \"%1\": %2").arg(FileName(), e.Message()));
    }
    if (!exists || after != before)
        TIniSections::WriteFileBytes(FileName(), after);
    Sections() = current;
    FPending.clear();
}
