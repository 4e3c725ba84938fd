/*
 * Opens the file through QSaveFile with direct-write fallback, writes every byte and commits,
 * raising only when the open fails.
 */
#include "platform/WriteFileAtomically.h"

#include "platform/Exception.h"

#include <QSaveFile>

QString WriteFileAtomically(const QString& AFileName, const QByteArray& ABytes)
{
    QSaveFile file(AFileName);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\": %2").arg(AFileName, file.errorString()));
    // A short write counts as failure and, by short-circuit, skips the commit.
    if (file.write(ABytes) != ABytes.size() || !file.commit())
        return QStringLiteral("Cannot write file \"%1\": %2").arg(AFileName, file.errorString());
    return QString();
}
