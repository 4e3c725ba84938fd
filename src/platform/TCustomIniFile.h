#pragma once

#include "qorspell_export.h"

#include <QString>
#include <QStringList>

// An INI-style store: named sections of key/value string entries. Section names are matched
// without regard to letter case; keys are matched exactly, letter case included, because the
// keys that the package stores are file paths, and on this platform two paths that differ only
// in case name two files. Sections and keys keep the order in which they were stored.
class QORSPELL_EXPORT TCustomIniFile
{
public:
    explicit TCustomIniFile(const QString& AFileName);
    virtual ~TCustomIniFile();

    TCustomIniFile(const TCustomIniFile&) = delete;
    TCustomIniFile& operator=(const TCustomIniFile&) = delete;

    const QString& FileName() const { return FFileName; }

    virtual QString ReadString(const QString& Section, const QString& Ident, const QString& Default) const = 0;
    virtual void WriteString(const QString& Section, const QString& Ident, const QString& Value) = 0;
    virtual void ReadSection(const QString& Section, QStringList& Strings) const = 0;
    virtual void ReadSections(QStringList& Strings) const = 0;
    virtual bool SectionExists(const QString& Section) const = 0;
    virtual bool ValueExists(const QString& Section, const QString& Ident) const = 0;
    // Whether an entry with this key and value can be stored so that it reads back unchanged;
    // WriteString raises EIniFileException for one that cannot. Says nothing about whether the
    // store is open for writing.
    virtual bool CanStoreEntry(const QString& Ident, const QString& Value) const = 0;
    virtual void EraseSection(const QString& Section) = 0;
    virtual void DeleteKey(const QString& Section, const QString& Ident) = 0;
    virtual void UpdateFile() = 0;

    int ReadInteger(const QString& Section, const QString& Ident, int Default) const;
    void WriteInteger(const QString& Section, const QString& Ident, int Value);
    bool ReadBool(const QString& Section, const QString& Ident, bool Default) const;
    void WriteBool(const QString& Section, const QString& Ident, bool Value);

private:
    QString FFileName;
};
