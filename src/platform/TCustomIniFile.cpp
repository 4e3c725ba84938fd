#include "platform/TCustomIniFile.h"

TCustomIniFile::TCustomIniFile(const QString& AFileName)
    : FFileName(AFileName)
{
}

TCustomIniFile::~TCustomIniFile() = default;

// A value is an integer when it is a plain decimal number, optionally signed, that fits 32 bits;
// anything else (hexadecimal, blanks, "true") gives the default.
int TCustomIniFile::ReadInteger(const QString& Section, const QString& Ident, int Default) const
{
    const QString text = ReadString(Section, Ident, QString());
    if (text.isEmpty())
        return Default;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool sign = i == 0 && (c == u'-' || c == u'+') && text.size() > 1;
        if (!sign && (c < u'0' || c > u'9'))
            return Default;
    }
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : Default;
}

void TCustomIniFile::WriteInteger(const QString& Section, const QString& Ident, int Value)
{
    WriteString(Section, Ident, QString::number(Value));
}

bool TCustomIniFile::ReadBool(const QString& Section, const QString& Ident, bool Default) const
{
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const QString& Section, const QString& Ident, bool Value)
{
    WriteString(Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}
