#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>

// Conversions between the engine's zero-terminated UTF-16 and QString, for the harnesses.
namespace FuzzText {

inline const char16_t* Utf16(const QString& AText)
{
    return reinterpret_cast<const char16_t*>(AText.utf16());
}

// Reads every string of an engine list, so that a list that is not what it claims to be shows
// up under the sanitizers here and not somewhere later.
inline QStringList FromList(char16_t** AList)
{
    QStringList result;
    for (; *AList; ++AList)
        result.append(QString::fromUtf16(*AList));
    return result;
}

} // namespace FuzzText
