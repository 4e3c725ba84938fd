#pragma once

#include <QByteArray>
#include <QString>
#include <QStringConverter>

// The encoding of the text that the tool reads and writes (-i): UTF-8, or ISO-8859-1 for
// editors that still speak it. Bytes that are no text in it read as U+FFFD.
class TTextCodec
{
public:
    // AName as editors spell it: "UTF-8", "utf8", "ISO-8859-1", "latin1"; empty is UTF-8.
    explicit TTextCodec(const QString& AName = QString());

    static bool IsSupported(const QString& AName);
    QStringConverter::Encoding Encoding() const { return FEncoding; }
    QString Decode(QByteArrayView ABytes) const;
    // The same into AText, whose capacity is kept, for text decoded piece after piece.
    void Decode(QByteArrayView ABytes, QString& AText) const;

private:
    QStringConverter::Encoding FEncoding = QStringConverter::Utf8;
};
