#pragma once

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QtTest>

// Small file helpers for tests that compare stored bytes.
namespace TestFiles {

inline const QByteArray Bom("\xEF\xBB\xBF");

// The UTF-8 byte-order mark, then each line ended by CR LF.
inline QByteArray Crlf(const QStringList& ALines)
{
    QByteArray bytes = Bom;
    for (const QString& line : ALines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

inline QByteArray ReadAll(const QString& AFileName)
{
    QFile file(AFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteAll(const QString& AFileName, const QByteArray& ABytes)
{
    QFile file(AFileName);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(ABytes), ABytes.size());
}

} // namespace TestFiles
