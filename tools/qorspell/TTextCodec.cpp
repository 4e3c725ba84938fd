#include "TTextCodec.h"

#include <QStringDecoder>

namespace {

// Letters and digits only, in lower case: "UTF-8", "utf8" and "Utf_8" are one name.
QString Normalized(const QString& AName)
{
    QString name;
    for (const QChar c : AName)
        if (c.isLetterOrNumber())
            name.append(c.toLower());
    return name;
}

bool IsLatin1(const QString& AName)
{
    const QString name = Normalized(AName);
    return name == QLatin1String("iso88591") || name == QLatin1String("latin1");
}

}

TTextCodec::TTextCodec(const QString& AName)
    : FEncoding(IsLatin1(AName) ? QStringConverter::Latin1 : QStringConverter::Utf8)
{
}

bool TTextCodec::IsSupported(const QString& AName)
{
    return AName.isEmpty() || Normalized(AName) == QLatin1String("utf8") || IsLatin1(AName);
}

QString TTextCodec::Decode(QByteArrayView ABytes) const
{
    // A byte order mark is a character of the line like any other: offsets count it.
    QStringDecoder decoder(FEncoding, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(ABytes);
}

void TTextCodec::Decode(QByteArrayView ABytes, QString& AText) const
{
    QStringDecoder decoder(FEncoding, QStringConverter::Flag::ConvertInitialBom);
    // Neither encoding makes more UTF-16 units than it has bytes.
    AText.resize(decoder.requiredSpace(ABytes.size()));
    QChar* end = decoder.appendToBuffer(AText.data(), ABytes);
    AText.resize(end - AText.constData());
}
