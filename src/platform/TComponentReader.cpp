#include "platform/TComponentReader.h"

#include "platform/ReadAtMost.h"

#include <QIODevice>
#include <QStringDecoder>

namespace {

// Bytes that are no UTF-8 would turn into replacement characters, silently inside a string:
// refuse them, naming the line as the reader counts lines (ended by CR LF, LF or CR).
QString DecodeUtf8(const QByteArray& ABytes)
{
    // Stateless: a character cut off by the end of the text is an error, not held back.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(ABytes);
    if (!decoder.hasError())
        return text;
    const QByteArrayView bytes(ABytes);
    int line = 1;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes.at(i) != '\r' && bytes.at(i) != '\n')
            continue;
        if (!bytes.sliced(start, i - start).isValidUtf8())
            break;
        if (bytes.at(i) == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
            ++i;
        start = i + 1;
        ++line;
    }
    throw EReadError(line, QStringLiteral("The text is not valid UTF-8"));
}

EReadError TooLarge()
{
    return EReadError(QStringLiteral("Cannot read the component: the text is larger than %1 KiB, more than a "
                                     "component's text may be")
                          .arg(TComponentReader::KMaxTextSize / 1024));
}

} // namespace

void TComponentReader::Read(QIODevice& AStream, TComponent* AComponent, TReader::TResolver AResolver)
{
    if (!AStream.isReadable())
        throw EReadError(QStringLiteral("Cannot read the component: the stream is not open for reading"));
    const QByteArray bytes = ReadAtMost(AStream, KMaxTextSize);
    if (bytes.size() > KMaxTextSize)
        throw TooLarge();
    ReadFromString(DecodeUtf8(bytes), AComponent, std::move(AResolver));
}

void TComponentReader::ReadFromString(const QString& AText, TComponent* AComponent, TReader::TResolver AResolver)
{
    if (AText.size() > KMaxTextSize)
        throw TooLarge();
    TReader reader(AText, AComponent, std::move(AResolver));
    reader.ReadRoot();
}
