#pragma once

#include "platform/TCustomIniFile.h"
#include "platform/TIniSections.h"
#include "qorspell_export.h"

#include <QList>
#include <functional>

// An INI file on disk. A new file gets the text form of TMemIniFile; an existing one keeps its
// byte-order mark, or its lack of one, and its line ending. Writes are collected and applied to the
// file by UpdateFile (or by the destructor, which can only log a failure): UpdateFile reads the
// file afresh, replays this store's writes on it, writes anew only the sections whose entries
// changed (TIniSections::RewriteFileBytes) and replaces the file atomically. So every other
// section stays on disk byte for byte, also when someone else changed it in the meantime, and a
// batch of writes reaches the disk all at once or not at all (in a folder that is not writable
// the file is overwritten in place instead, see TIniSections::WriteFileBytes). Reads see the
// file as it was when the store was created or last updated, plus this store's own writes.
// A store destroyed while an exception leaves the scope that made the writes drops them: the
// batch was not finished, and half of it would leave the file inconsistent.
// A file that is no 8-bit text (UTF-16 or UTF-32 with its byte-order mark, or null bytes), or
// that is larger than TIniSections::MaxTextSize, is refused with EIniFileException, when the
// store is created and again by UpdateFile, and is never written: its lines could be neither
// read nor kept.
class QORSPELL_EXPORT TIniFile : public TCustomIniFile
{
public:
    explicit TIniFile(const QString& AFileName);
    ~TIniFile() override;

    QString ReadString(const QString& Section, const QString& Ident, const QString& Default) const override;
    void WriteString(const QString& Section, const QString& Ident, const QString& Value) override;
    void ReadSection(const QString& Section, QStringList& Strings) const override;
    void ReadSections(QStringList& Strings) const override;
    bool SectionExists(const QString& Section) const override;
    bool ValueExists(const QString& Section, const QString& Ident) const override;
    bool CanStoreEntry(const QString& Ident, const QString& Value) const override;
    void EraseSection(const QString& Section) override;
    void DeleteKey(const QString& Section, const QString& Ident) override;
    void UpdateFile() override;

protected:
    bool HasPendingWrites() const { return !FPending.isEmpty(); }
    // Whether the destructor runs because an exception is leaving the store's scope.
    bool Unwinding() const;

private:
    using TWrite = std::function<void(TIniSections&)>;
    void Apply(TWrite AWrite);

    TIniSections FSections;
    QList<TWrite> FPending;
    int FUncaughtAtCreation;
};
