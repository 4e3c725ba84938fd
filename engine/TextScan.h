#pragma once

// Small scanners shared by the input checks. They read bytes the way Hunspell and Hyphen do, not
// the way a careful parser would: a check must see exactly what the engine will see.

#include <QByteArrayView>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

namespace QorHunspell::TextScan {

inline bool IsAsciiDigit(char AChar)
{
    return AChar >= '0' && AChar <= '9';
}

// The value C's atoi gives for text on glibc: leading white space, a sign, digits; strtol's
// saturation at the limits of long, then the conversion to int, which keeps the low 32 bits.
inline int32_t CAtoi(std::string_view AText)
{
    size_t i = 0;
    while (i < AText.size() && (AText[i] == ' ' || (AText[i] >= '\t' && AText[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < AText.size() && (AText[i] == '+' || AText[i] == '-'))
        negative = AText[i++] == '-';
    constexpr uint64_t KLongMax = uint64_t(std::numeric_limits<int64_t>::max());
    uint64_t magnitude = 0;
    bool saturated = false;
    for (; i < AText.size() && IsAsciiDigit(AText[i]); ++i) {
        const uint64_t digit = uint64_t(AText[i] - '0');
        if (magnitude > (KLongMax + 1 - digit) / 10)
            saturated = true;
        else
            magnitude = magnitude * 10 + digit;
    }
    int64_t value;
    if (negative)
        value = saturated || magnitude > KLongMax ? std::numeric_limits<int64_t>::min() : -int64_t(magnitude);
    else
        value = saturated || magnitude > KLongMax ? std::numeric_limits<int64_t>::max() : int64_t(magnitude);
    return int32_t(uint32_t(uint64_t(value)));
}

// The next field of a line split at blanks (spaces and tabs), as Hunspell splits its lines;
// ARest moves past it. Empty when no field is left.
inline std::string_view NextField(std::string_view& ARest)
{
    const auto isBlank = [](char AChar) { return AChar == ' ' || AChar == '\t'; };
    size_t start = 0;
    while (start < ARest.size() && isBlank(ARest[start]))
        ++start;
    size_t end = start;
    while (end < ARest.size() && !isBlank(ARest[end]))
        ++end;
    const std::string_view field = ARest.substr(start, end - start);
    ARest.remove_prefix(end);
    return field;
}

// Well-formed UTF-8.
inline bool IsUtf8(std::string_view AText)
{
    return QByteArrayView(AText.data(), qsizetype(AText.size())).isValidUtf8();
}

// Well-formed UTF-8 whose characters all lie in the Basic Multilingual Plane: Hunspell converts
// such text to its 16-bit characters and nothing else (in valid UTF-8 only the four-byte forms,
// lead bytes 0xF0 to 0xF4, lie beyond it).
inline bool IsBmpUtf8(std::string_view AText)
{
    return IsUtf8(AText) && std::none_of(AText.begin(), AText.end(), [](char AChar) { return uint8_t(AChar) >= 0xF0; });
}

} // namespace QorHunspell::TextScan
