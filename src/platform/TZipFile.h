#pragma once

#include "qorspell_export.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <memory>

class QIODevice;
struct zip;

// Read-only zip archive over a borrowed, seekable QIODevice. The device is read in place through
// a libzip source callback; it must stay open while the archive is open.
// An archive holding two entries of one name is refused as ambiguous. Errors raise EZipException.
class QORSPELL_EXPORT TZipFile
{
public:
    // Largest decompressed entry Read delivers, whatever its header claims.
    static constexpr qint64 KMaxEntrySize = qint64(256) * 1024 * 1024;

    TZipFile();
    ~TZipFile();
    TZipFile(const TZipFile&) = delete;
    TZipFile& operator=(const TZipFile&) = delete;

    void Open(QIODevice* AStream);
    void Close();
    bool IsOpen() const { return FArchive != nullptr; }

    // Entry names are matched exactly (case-sensitive, UTF-8); they are never used as paths.
    bool HasEntry(const QString& AName) const;
    // The entry's decompressed bytes; AMaxSize (clamped to KMaxEntrySize) caps them.
    QByteArray Read(const QString& AName, qint64 AMaxSize = KMaxEntrySize) const;

private:
    struct TStreamSource;

    qint64 Locate(const QString& AName) const;
    void RefuseDuplicateNames() const;

    zip* FArchive = nullptr;
    std::unique_ptr<TStreamSource> FSource;
};
