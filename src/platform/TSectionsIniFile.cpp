/*
 * Answers reads directly from the held TIniSections and wraps every write in a lambda routed
 * through Apply, which by default runs it on the sections at once.
 */
#include "platform/TSectionsIniFile.h"

TSectionsIniFile::TSectionsIniFile(const QString& AFileName, TIniSections::TRewrittenPlace APlace)
    : TCustomIniFile(AFileName)
    , FSections(APlace)
{
}

void TSectionsIniFile::Apply(TWrite AWrite)
{
    AWrite(FSections);
}

QString TSectionsIniFile::ReadString(const QString& Section, const QString& Ident, const QString& Default) const
{
    QString value;
    // An entry that exists with an empty value returns that empty string, not Default.
    return FSections.ReadString(Section, Ident, value) ? value : Default;
}

void TSectionsIniFile::WriteString(const QString& Section, const QString& Ident, const QString& Value)
{
    // The lambda captures its strings by value, so it stays valid if an override of Apply keeps it
    // beyond this call.
    Apply([=](TIniSections& S) { S.WriteString(Section, Ident, Value); });
}

void TSectionsIniFile::ReadSection(const QString& Section, QStringList& Strings) const
{
    FSections.ReadSection(Section, Strings);
}

void TSectionsIniFile::ReadSections(QStringList& Strings) const
{
    FSections.ReadSections(Strings);
}

bool TSectionsIniFile::SectionExists(const QString& Section) const
{
    return FSections.SectionExists(Section);
}

bool TSectionsIniFile::ValueExists(const QString& Section, const QString& Ident) const
{
    return FSections.ValueExists(Section, Ident);
}

bool TSectionsIniFile::CanStoreEntry(const QString& Ident, const QString& Value) const
{
    return TIniSections::CanStoreEntry(Ident, Value);
}

void TSectionsIniFile::EraseSection(const QString& Section)
{
    Apply([=](TIniSections& S) { S.EraseSection(Section); });
}

void TSectionsIniFile::DeleteKey(const QString& Section, const QString& Ident)
{
    Apply([=](TIniSections& S) { S.DeleteKey(Section, Ident); });
}
