#include "Charset.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace qorhunspell {

namespace {

constexpr char16_t kUndefined = 0xFFFD;

// ISCII-91 Devanagari, one byte per character. glibc's iconv has no converter for it, and the
// combining forms of the standard (nukta sequences, INV, ATR, EXT) have no one-byte
// equivalent, so they stay undefined. The lower half is ASCII.
constexpr std::pair<uint8_t, char16_t> kIsciiDevanagari[] = {
    {0xA1, 0x0901}, {0xA2, 0x0902}, {0xA3, 0x0903}, {0xA4, 0x0905}, {0xA5, 0x0906},
    {0xA6, 0x0907}, {0xA7, 0x0908}, {0xA8, 0x0909}, {0xA9, 0x090A}, {0xAA, 0x090B},
    {0xAB, 0x090E}, {0xAC, 0x090F}, {0xAD, 0x0910}, {0xAE, 0x090D}, {0xAF, 0x0912},
    {0xB0, 0x0913}, {0xB1, 0x0914}, {0xB2, 0x0911}, {0xB3, 0x0915}, {0xB4, 0x0916},
    {0xB5, 0x0917}, {0xB6, 0x0918}, {0xB7, 0x0919}, {0xB8, 0x091A}, {0xB9, 0x091B},
    {0xBA, 0x091C}, {0xBB, 0x091D}, {0xBC, 0x091E}, {0xBD, 0x091F}, {0xBE, 0x0920},
    {0xBF, 0x0921}, {0xC0, 0x0922}, {0xC1, 0x0923}, {0xC2, 0x0924}, {0xC3, 0x0925},
    {0xC4, 0x0926}, {0xC5, 0x0927}, {0xC6, 0x0928}, {0xC7, 0x0929}, {0xC8, 0x092A},
    {0xC9, 0x092B}, {0xCA, 0x092C}, {0xCB, 0x092D}, {0xCC, 0x092E}, {0xCD, 0x092F},
    {0xCE, 0x095F}, {0xCF, 0x0930}, {0xD0, 0x0931}, {0xD1, 0x0932}, {0xD2, 0x0933},
    {0xD3, 0x0934}, {0xD4, 0x0935}, {0xD5, 0x0936}, {0xD6, 0x0937}, {0xD7, 0x0938},
    {0xD8, 0x0939}, {0xDA, 0x093E}, {0xDB, 0x093F}, {0xDC, 0x0940}, {0xDD, 0x0941},
    {0xDE, 0x0942}, {0xDF, 0x0943}, {0xE0, 0x0946}, {0xE1, 0x0947}, {0xE2, 0x0948},
    {0xE3, 0x0945}, {0xE4, 0x094A}, {0xE5, 0x094B}, {0xE6, 0x094C}, {0xE7, 0x0949},
    {0xE8, 0x094D}, {0xE9, 0x093C}, {0xEA, 0x0964}, {0xF1, 0x0966}, {0xF2, 0x0967},
    {0xF3, 0x0968}, {0xF4, 0x0969}, {0xF5, 0x096A}, {0xF6, 0x096B}, {0xF7, 0x096C},
    {0xF8, 0x096D}, {0xF9, 0x096E}, {0xFA, 0x096F},
};

// Dictionaries spell charset names loosely ("ISO8859-1", "iso-8859-1", "microsoft-cp1251"), as
// the engines compare them: by letters and digits only, ignoring case.
std::string normalizedName(std::string_view name)
{
    std::string key;
    for (char c : name) {
        if (c >= 'A' && c <= 'Z')
            key += char(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            key += c;
    }
    return key;
}

bool isDigits(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The name under which glibc's iconv knows a set that dictionaries name their own way.
std::string iconvName(std::string_view name)
{
    const std::string key = normalizedName(name);
    const std::string_view k = key;
    if (k.starts_with("iso8859") && isDigits(k.substr(7)))
        return "ISO-8859-" + std::string(k.substr(7));
    if (k.starts_with("microsoftcp") && isDigits(k.substr(11)))
        return "CP" + std::string(k.substr(11));
    if (k == "koi8r")
        return "KOI8-R";
    if (k == "koi8u")
        return "KOI8-U";
    if (k == "tis6202533" || k == "tis620")
        return "TIS-620";
    return std::string(name);
}

bool isPlausibleName(std::string_view name)
{
    return !name.empty() && name.size() <= 40
           && std::all_of(name.begin(), name.end(), [](char c) {
                  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
                         || c == '-' || c == '_' || c == '.' || c == ':';
              });
}

// Byte-by-byte table of a one-byte set through iconv; nullopt when iconv does not know the set or
// it uses several bytes for some characters.
std::optional<std::array<char16_t, 256>> iconvTable(const std::string& name)
{
    iconv_t cd = iconv_open("UTF-16LE", name.c_str());
    if (cd == iconv_t(-1))
        return std::nullopt;
    std::array<char16_t, 256> table;
    bool singleByte = true;
    for (int b = 0; b < 256 && singleByte; ++b) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char in = char(b);
        unsigned char out[8];
        char* inPtr = &in;
        char* outPtr = reinterpret_cast<char*>(out);
        size_t inLeft = 1;
        size_t outLeft = sizeof out;
        const size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        const size_t written = sizeof out - outLeft;
        table[b] = kUndefined;
        if (rc == size_t(-1) && errno == EINVAL)
            singleByte = false; // a lead byte of a longer sequence
        else if (rc != size_t(-1) && written == 2) {
            const char16_t unit = char16_t(out[0] | (out[1] << 8));
            if (unit < 0xD800 || unit > 0xDFFF)
                table[b] = unit;
        }
    }
    iconv_close(cd);
    if (!singleByte)
        return std::nullopt;
    return table;
}

} // namespace

Charset Charset::utf8()
{
    Charset cs;
    cs.m_utf8 = true;
    cs.m_utf8Encoder = QStringEncoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    cs.m_utf8Decoder = QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    return cs;
}

Charset Charset::latin1()
{
    std::array<char16_t, 256> table;
    for (int b = 0; b < 256; ++b)
        table[b] = char16_t(b);
    Charset cs;
    cs.buildEightBitTables(table);
    return cs;
}

std::optional<Charset> Charset::fromName(std::string_view name)
{
    if (!isPlausibleName(name))
        return std::nullopt;
    const std::string key = normalizedName(name);
    if (key == "utf8")
        return utf8();

    std::optional<std::array<char16_t, 256>> table;
    if (key == "isciidevanagari") {
        table.emplace();
        for (int b = 0; b < 256; ++b)
            (*table)[b] = b < 0x80 ? char16_t(b) : kUndefined;
        for (const auto& [byte, unit] : kIsciiDevanagari)
            (*table)[byte] = unit;
    } else {
        table = iconvTable(iconvName(name));
    }
    Charset cs;
    if (!table || !cs.buildEightBitTables(*table))
        return std::nullopt;
    return cs;
}

// Pattern and affix files are read by the engines as ASCII (digits, '.', '/', keywords), so a
// set that does not keep printable ASCII in place cannot be a dictionary's charset.
bool Charset::buildEightBitTables(const std::array<char16_t, 256>& toUnicode)
{
    for (int b = 0x20; b < 0x7F; ++b) {
        if (toUnicode[b] != char16_t(b))
            return false;
    }
    m_toUnicode = toUnicode;
    m_asciiUnchanged = true;
    for (int b = 1; b < 0x80; ++b)
        m_asciiUnchanged &= toUnicode[b] == char16_t(b);
    m_pageOfHighByte.fill(0);
    m_pages.clear();
    for (int b = 1; b < 256; ++b) {
        const char16_t unit = toUnicode[b];
        if (unit == kUndefined)
            continue;
        uint8_t& page = m_pageOfHighByte[unit >> 8];
        if (page == 0) {
            m_pages.emplace_back();
            m_pages.back().fill(0);
            page = uint8_t(m_pages.size());
        }
        char& slot = m_pages[page - 1][unit & 0xFF];
        if (slot == 0) // when a set maps two bytes to one character, the first one encodes it
            slot = char(b);
    }
    return true;
}

bool Charset::encode(std::u16string_view text, std::string& out)
{
    // Most words are mostly ASCII: those units go straight through, and the rest is converted
    // from the first other unit on. Resizing within the capacity costs no allocation.
    const size_t length = text.size();
    out.resize(length);
    char* bytes = out.data();
    size_t i = 0;
    if (m_asciiUnchanged) {
        for (; i < length && text[i] < 0x80; ++i)
            bytes[i] = char(text[i]);
        if (i == length)
            return true;
    }
    if (m_utf8) {
        out.resize(i + (length - i) * 3);
        m_utf8Encoder.resetState();
        const char* end = m_utf8Encoder.appendToBuffer(out.data() + i, QStringView(text.data() + i, qsizetype(length - i)));
        out.resize(size_t(end - out.data()));
        return !m_utf8Encoder.hasError();
    }
    for (; i < length; ++i) {
        const char16_t unit = text[i];
        const uint8_t page = m_pageOfHighByte[unit >> 8];
        const char byte = page ? m_pages[page - 1][unit & 0xFF] : 0;
        if (byte == 0)
            return false;
        bytes[i] = byte;
    }
    return true;
}

char16_t* Charset::decode(std::string_view bytes, char16_t* out)
{
    if (m_utf8) {
        m_utf8Decoder.resetState();
        QChar* end = m_utf8Decoder.appendToBuffer(reinterpret_cast<QChar*>(out),
                                                  QByteArrayView(bytes.data(), qsizetype(bytes.size())));
        return reinterpret_cast<char16_t*>(end);
    }
    for (char byte : bytes)
        *out++ = m_toUnicode[uint8_t(byte)];
    return out;
}

} // namespace qorhunspell
