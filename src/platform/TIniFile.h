#pragma once

#include "platform/TSectionsIniFile.h"
#include "qorspell_export.h"

#include <QList>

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
// that is larger than TIniSections::KMaxTextSize, is refused with EIniFileException, when the
// store is created and again by UpdateFile, and is never written: its lines could be neither
// read nor kept.
class QORSPELL_EXPORT TIniFile : public TSectionsIniFile
{
public:
    explicit TIniFile(const QString& AFileName);
    ~TIniFile() override;

    void UpdateFile() override;

protected:
    bool HasPendingWrites() const { return !FPending.isEmpty(); }
    // Whether the destructor runs because an exception is leaving the store's scope.
    bool Unwinding() const;
    // Also records the write, to replay it on the file's content in UpdateFile.
    void Apply(TWrite AWrite) override;

private:
    QList<TWrite> FPending;
    int FUncaughtAtCreation;
};
