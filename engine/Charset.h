// The byte encoding of one dictionary, and the conversion of words to and from UTF-16.
#ifndef QORHUNSPELL_CHARSET_H
#define QORHUNSPELL_CHARSET_H

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qorhunspell {

class Charset
{
public:
    // The charset a dictionary names ("UTF-8", "ISO8859-2", "microsoft-cp1251", ...), or nullopt
    // when the name is unknown or not a one-byte-per-character set.
    static std::optional<Charset> fromName(std::string_view name);
    static Charset utf8();
    static Charset latin1();

    bool isUtf8() const { return m_utf8; }

    // Replaces out with text in the dictionary's bytes; false when a unit cannot be represented
    // (an unpaired surrogate counts as such). out keeps its capacity from call to call.
    bool encode(std::u16string_view text, std::string& out);

    // Writes bytes as UTF-16 to out (room for bytes.size() + 1 units) and returns the end. Bytes
    // that are no text in this charset become U+FFFD.
    char16_t* decode(std::string_view bytes, char16_t* out);

private:
    Charset() = default;
    bool buildEightBitTables(const std::array<char16_t, 256>& toUnicode);

    bool m_utf8 = false;
    bool m_asciiUnchanged = true; // units below 0x80 are their own byte
    QStringEncoder m_utf8Encoder;
    QStringDecoder m_utf8Decoder;
    std::array<char16_t, 256> m_toUnicode{};
    // Reverse table in pages of 256 units: m_pageOfHighByte[u >> 8] is 1 + the index of the
    // page in m_pages, or 0 when no unit of that range is representable. A 0 byte in a page
    // marks an unrepresentable unit (NUL never occurs inside a word).
    std::array<uint8_t, 256> m_pageOfHighByte{};
    std::vector<std::array<char, 256>> m_pages;
};

} // namespace qorhunspell

#endif
