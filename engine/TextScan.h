// Small scanners shared by the input checks. They read bytes the way Hunspell and Hyphen do, not
// the way a careful parser would: a check must see exactly what the engine will see.
#ifndef QORHUNSPELL_TEXTSCAN_H
#define QORHUNSPELL_TEXTSCAN_H

#include <QByteArrayView>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

namespace qorhunspell::textscan {

inline bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The value C's atoi gives for text on glibc: leading white space, a sign, digits; strtol's
// saturation at the limits of long, then the conversion to int, which keeps the low 32 bits.
inline int32_t cAtoi(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    constexpr uint64_t kLongMax = uint64_t(std::numeric_limits<int64_t>::max());
    uint64_t magnitude = 0;
    bool saturated = false;
    for (; i < text.size() && isAsciiDigit(text[i]); ++i) {
        const uint64_t digit = uint64_t(text[i] - '0');
        if (magnitude > (kLongMax + 1 - digit) / 10)
            saturated = true;
        else
            magnitude = magnitude * 10 + digit;
    }
    int64_t value;
    if (negative)
        value = saturated || magnitude > kLongMax ? std::numeric_limits<int64_t>::min() : -int64_t(magnitude);
    else
        value = saturated || magnitude > kLongMax ? std::numeric_limits<int64_t>::max() : int64_t(magnitude);
    return int32_t(uint32_t(uint64_t(value)));
}

// The next field of a line split at blanks (spaces and tabs), as Hunspell splits its lines;
// rest moves past it. Empty when no field is left.
inline std::string_view nextField(std::string_view& rest)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    size_t start = 0;
    while (start < rest.size() && isBlank(rest[start]))
        ++start;
    size_t end = start;
    while (end < rest.size() && !isBlank(rest[end]))
        ++end;
    const std::string_view field = rest.substr(start, end - start);
    rest.remove_prefix(end);
    return field;
}

// Well-formed UTF-8.
inline bool isUtf8(std::string_view text)
{
    return QByteArrayView(text.data(), qsizetype(text.size())).isValidUtf8();
}

// Well-formed UTF-8 whose characters all lie in the Basic Multilingual Plane: Hunspell converts
// such text to its 16-bit characters and nothing else (in valid UTF-8 only the four-byte forms,
// lead bytes 0xF0 to 0xF4, lie beyond it).
inline bool isBmpUtf8(std::string_view text)
{
    return isUtf8(text) && std::none_of(text.begin(), text.end(), [](char c) { return uint8_t(c) >= 0xF0; });
}

} // namespace qorhunspell::textscan

#endif
