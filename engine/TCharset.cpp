#include "TCharset.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace QorHunspell {

namespace {

constexpr char16_t KUndefined = 0xFFFD;

// ISCII-91 Devanagari, one byte per character. glibc's iconv has no converter for it, and the
// combining forms of the standard (nukta sequences, INV, ATR, EXT) have no one-byte
// equivalent, so they stay undefined. The lower half is ASCII.
constexpr std::pair<uint8_t, char16_t> KIsciiDevanagari[] = {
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
std::string NormalizedName(std::string_view AName)
{
    std::string key;
    for (char c : AName) {
        if (c >= 'A' && c <= 'Z')
            key += char(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            key += c;
    }
    return key;
}

bool IsDigits(std::string_view AText)
{
    return !AText.empty() && std::all_of(AText.begin(), AText.end(), [](char AChar) { return AChar >= '0' && AChar <= '9'; });
}

// The name under which glibc's iconv knows a set that dictionaries name their own way.
std::string IconvName(std::string_view AName)
{
    const std::string key = NormalizedName(AName);
    const std::string_view k = key;
    if (k.starts_with("iso8859") && IsDigits(k.substr(7)))
        return "ISO-8859-" + std::string(k.substr(7));
    if (k.starts_with("microsoftcp") && IsDigits(k.substr(11)))
        return "CP" + std::string(k.substr(11));
    if (k == "koi8r")
        return "KOI8-R";
    if (k == "koi8u")
        return "KOI8-U";
    if (k == "tis6202533" || k == "tis620")
        return "TIS-620";
    return std::string(AName);
}

bool IsPlausibleName(std::string_view AName)
{
    return !AName.empty() && AName.size() <= 40
           && std::all_of(AName.begin(), AName.end(), [](char AChar) {
                  return (AChar >= 'A' && AChar <= 'Z') || (AChar >= 'a' && AChar <= 'z') || (AChar >= '0' && AChar <= '9')
                         || AChar == '-' || AChar == '_' || AChar == '.' || AChar == ':';
              });
}

// Byte-by-byte table of a one-byte set through iconv; nullopt when iconv does not know the set or
// it uses several bytes for some characters.
std::optional<std::array<char16_t, 256>> IconvTable(const std::string& AName)
{
    iconv_t cd = iconv_open("UTF-16LE", AName.c_str());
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
        table[b] = KUndefined;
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

TCharset TCharset::Utf8()
{
    TCharset cs;
    cs.FUtf8 = true;
    cs.FUtf8Encoder = QStringEncoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    cs.FUtf8Decoder = QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    return cs;
}

TCharset TCharset::Latin1()
{
    std::array<char16_t, 256> table;
    for (int b = 0; b < 256; ++b)
        table[b] = char16_t(b);
    TCharset cs;
    cs.BuildEightBitTables(table);
    return cs;
}

std::optional<TCharset> TCharset::FromName(std::string_view AName)
{
    if (!IsPlausibleName(AName))
        return std::nullopt;
    const std::string key = NormalizedName(AName);
    if (key == "utf8")
        return Utf8();

    std::optional<std::array<char16_t, 256>> table;
    if (key == "isciidevanagari") {
        table.emplace();
        for (int b = 0; b < 256; ++b)
            (*table)[b] = b < 0x80 ? char16_t(b) : KUndefined;
        for (const auto& [byte, unit] : KIsciiDevanagari)
            (*table)[byte] = unit;
    } else {
        table = IconvTable(IconvName(AName));
    }
    TCharset cs;
    if (!table || !cs.BuildEightBitTables(*table))
        return std::nullopt;
    return cs;
}

// Pattern and affix files are read by the engines as ASCII (digits, '.', '/', keywords), so a
// set that does not keep printable ASCII in place cannot be a dictionary's charset.
bool TCharset::BuildEightBitTables(const std::array<char16_t, 256>& AToUnicode)
{
    for (int b = 0x20; b < 0x7F; ++b) {
        if (AToUnicode[b] != char16_t(b))
            return false;
    }
    FToUnicode = AToUnicode;
    FAsciiUnchanged = true;
    for (int b = 1; b < 0x80; ++b)
        FAsciiUnchanged &= AToUnicode[b] == char16_t(b);
    FPageOfHighByte.fill(0);
    FPages.clear();
    for (int b = 1; b < 256; ++b) {
        const char16_t unit = AToUnicode[b];
        if (unit == KUndefined)
            continue;
        uint8_t& page = FPageOfHighByte[unit >> 8];
        if (page == 0) {
            FPages.emplace_back();
            FPages.back().fill(0);
            page = uint8_t(FPages.size());
        }
        char& slot = FPages[page - 1][unit & 0xFF];
        if (slot == 0) // when a set maps two bytes to one character, the first one encodes it
            slot = char(b);
    }
    return true;
}

bool TCharset::Encode(std::u16string_view AText, std::string& AOut)
{
    // Most words are mostly ASCII: those units go straight through, and the rest is converted
    // from the first other unit on. Resizing within the capacity costs no allocation.
    const size_t length = AText.size();
    AOut.resize(length);
    char* bytes = AOut.data();
    size_t i = 0;
    if (FAsciiUnchanged) {
        for (; i < length && AText[i] < 0x80; ++i)
            bytes[i] = char(AText[i]);
        if (i == length)
            return true;
    }
    if (FUtf8) {
        AOut.resize(i + (length - i) * 3);
        FUtf8Encoder.resetState();
        const char* end = FUtf8Encoder.appendToBuffer(AOut.data() + i, QStringView(AText.data() + i, qsizetype(length - i)));
        AOut.resize(size_t(end - AOut.data()));
        return !FUtf8Encoder.hasError();
    }
    for (; i < length; ++i) {
        const char16_t unit = AText[i];
        const uint8_t page = FPageOfHighByte[unit >> 8];
        const char byte = page ? FPages[page - 1][unit & 0xFF] : 0;
        if (byte == 0)
            return false;
        bytes[i] = byte;
    }
    return true;
}

char16_t* TCharset::Decode(std::string_view ABytes, char16_t* AOut)
{
    if (FUtf8) {
        FUtf8Decoder.resetState();
        QChar* end = FUtf8Decoder.appendToBuffer(reinterpret_cast<QChar*>(AOut),
                                                 QByteArrayView(ABytes.data(), qsizetype(ABytes.size())));
        return reinterpret_cast<char16_t*>(end);
    }
    for (char byte : ABytes)
        *AOut++ = FToUnicode[uint8_t(byte)];
    return AOut;
}

} // namespace QorHunspell
