#include "platform/TComponentReader.h"

#include <QIODevice>
#include <QStringDecoder>

namespace {

// Bytes that are no UTF-8 would turn into replacement characters, silently inside a string:
// refuse them, naming the line.
QString DecodeUtf8(const QByteArray& ABytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(ABytes);
    if (!decoder.hasError())
        return text;
    int line = 1;
    for (const QByteArray& bytes : ABytes.split('\n')) {
        QStringDecoder probe(QStringDecoder::Utf8);
        const QString decoded = probe.decode(bytes + '\n'); // decoding happens on conversion
        Q_UNUSED(decoded);
        if (probe.hasError())
            break;
        ++line;
    }
    throw EReadError(line, QStringLiteral("The text is not valid UTF-8"));
}

} // namespace

void TComponentReader::Read(QIODevice& AStream, TComponent* AComponent, TReader::TResolver AResolver)
{
    if (!AStream.isReadable())
        throw EReadError(QStringLiteral("Cannot read the component: the stream is not open for reading"));
    ReadFromString(DecodeUtf8(AStream.readAll()), AComponent, std::move(AResolver));
}

void TComponentReader::ReadFromString(const QString& AText, TComponent* AComponent, TReader::TResolver AResolver)
{
    TReader reader(AText, AComponent, std::move(AResolver));
    reader.ReadRoot();
}
