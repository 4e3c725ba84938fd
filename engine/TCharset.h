#pragma once

// The byte encoding of one dictionary, and the conversion of words to and from UTF-16.

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QorHunspell {

class TCharset
{
public:
    // The charset a dictionary names ("UTF-8", "ISO8859-2", "microsoft-cp1251", ...), or nullopt
    // when the name is unknown or not a one-byte-per-character set.
    static std::optional<TCharset> FromName(std::string_view AName);
    static TCharset Utf8();
    static TCharset Latin1();

    bool IsUtf8() const { return FUtf8; }

    // Replaces out with text in the dictionary's bytes; false when a unit cannot be represented
    // (an unpaired surrogate counts as such). out keeps its capacity from call to call.
    bool Encode(std::u16string_view AText, std::string& AOut);

    // Writes bytes as UTF-16 to out (room for bytes.size() + 1 units) and returns the end. Bytes
    // that are no text in this charset become U+FFFD.
    char16_t* Decode(std::string_view ABytes, char16_t* AOut);

private:
    TCharset() = default;
    bool BuildEightBitTables(const std::array<char16_t, 256>& AToUnicode);

    bool FUtf8 = false;
    bool FAsciiUnchanged = true; // units below 0x80 are their own byte
    QStringEncoder FUtf8Encoder;
    QStringDecoder FUtf8Decoder;
    std::array<char16_t, 256> FToUnicode{};
    // Reverse table in pages of 256 units: FPageOfHighByte[u >> 8] is 1 + the index of the
    // page in FPages, or 0 when no unit of that range is representable. A 0 byte in a page
    // marks an unrepresentable unit (NUL never occurs inside a word).
    std::array<uint8_t, 256> FPageOfHighByte{};
    std::vector<std::array<char, 256>> FPages;
};

} // namespace QorHunspell
