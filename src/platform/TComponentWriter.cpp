/*
 * Builds the whole text before touching the stream, so a component that fails to write leaves the
 * device untouched; an unwritable stream or a short write raises EWriteError.
 */
#include "platform/TComponentWriter.h"

#include "platform/TWriter.h"

#include <QIODevice>

void TComponentWriter::Write(QIODevice& AStream, TComponent* AComponent)
{
    const QByteArray bytes = WriteToString(AComponent).toUtf8();
    if (!AStream.isWritable())
        throw EWriteError(QStringLiteral("Cannot write the component: the stream is not open for writing"));
    if (AStream.write(bytes) != bytes.size())
        throw EWriteError(QStringLiteral("Cannot write the component: %1").arg(AStream.errorString()));
}

QString TComponentWriter::WriteToString(TComponent* AComponent)
{
    TWriter writer(AComponent);
    return writer.WriteRoot();
}
