/*
 * Reads in chunks until the device yields nothing more or AMax + 1 bytes are held.
 */
#include "platform/ReadAtMost.h"

#include <QIODevice>

QByteArray ReadAtMost(QIODevice& ADevice, qint64 AMax)
{
    QByteArray bytes;
    while (bytes.size() <= AMax) {
        const QByteArray chunk = ADevice.read(AMax + 1 - bytes.size());
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    return bytes;
}
