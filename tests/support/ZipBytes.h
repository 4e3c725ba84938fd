#pragma once

#include "platform/TZipFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QtEndian>

// Zip archives held as bytes, for tests that damage them and read them back.
namespace ZipBytes {

// Where the central directory starts, as the end-of-central-directory record says.
inline qsizetype CentralDirectoryOffset(const QByteArray& AZip)
{
    const qsizetype eocd = AZip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    return qFromLittleEndian<quint32>(AZip.constData() + eocd + 16);
}

// Where the data of the first entry starts: after its local header, name and extra field.
inline qsizetype FirstEntryDataOffset(const QByteArray& AZip)
{
    return 30 + qFromLittleEndian<quint16>(AZip.constData() + 26) + qFromLittleEndian<quint16>(AZip.constData() + 28);
}

// Owns what reading an archive needs: the bytes, the stream over them and the archive opened
// on it.
struct TOpenZip
{
    explicit TOpenZip(const QByteArray& AZip)
    {
        Buffer.setData(AZip);
        Buffer.open(QIODevice::ReadOnly);
        Zip.Open(&Buffer);
    }
    QBuffer Buffer;
    TZipFile Zip;
};

} // namespace ZipBytes
