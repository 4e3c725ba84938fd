#include "InputValidation.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace qorhunspell {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Hyphen reads the charset line into a 20-byte buffer, line end included.
constexpr size_t kMaxCharsetNameLength = 17;

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view withoutBom(std::string_view bytes)
{
    if (bytes.starts_with(kUtf8Bom))
        bytes.remove_prefix(kUtf8Bom.size());
    return bytes;
}

std::string_view withoutLineEnd(std::string_view line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

std::string_view trimmedLeft(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    return s;
}

std::string_view trimmedRight(std::string_view s)
{
    while (!s.empty() && (isBlank(s.back()) || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// Calls visit(line) for every line, line end removed, until it returns false.
template <typename Visit>
bool allLines(std::string_view bytes, Visit visit)
{
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        const std::string_view line = bytes.substr(0, end);
        if (!visit(withoutLineEnd(line)))
            return false;
        if (end == std::string_view::npos)
            break;
        bytes.remove_prefix(end + 1);
    }
    return true;
}

bool isKeywordLine(std::string_view line)
{
    if (line.empty() || line.front() < 'A' || line.front() > 'Z')
        return false;
    const auto end = std::find_if(line.begin(), line.end(), [](char c) {
        return !((c >= 'A' && c <= 'Z') || isAsciiDigit(c) || c == '_');
    });
    return end == line.end() || isBlank(*end);
}

bool parseCount(std::string_view text, long long& value)
{
    if (text.empty() || text.size() > 10 || !std::all_of(text.begin(), text.end(), isAsciiDigit))
        return false;
    value = 0;
    for (char c : text)
        value = value * 10 + (c - '0');
    return true;
}

// "NOHYPHEN a,b": Hyphen searches every listed sequence in the word; an empty one matches
// everywhere and makes it write in front of its buffer.
bool isValidNoHyphenLine(std::string_view line)
{
    const std::string_view list = trimmedRight(trimmedLeft(line.substr(8)));
    if (list.empty())
        return false;
    size_t start = 0;
    for (;;) {
        const size_t comma = list.find(',', start);
        if (comma == start || (comma == std::string_view::npos && start == list.size()))
            return false;
        if (comma == std::string_view::npos)
            return true;
        start = comma + 1;
    }
}

// "pattern/replacement,start,cut": Hyphen takes start and cut as they come and indexes its
// buffers with them, so the replaced letters must lie inside the pattern's own letters.
bool isValidReplacementLine(std::string_view line, bool utf8)
{
    const size_t slash = line.find('/');
    const std::string_view pattern = line.substr(0, slash);
    const std::string_view rest = trimmedRight(line.substr(slash + 1));
    const size_t comma = rest.find(',');
    if (comma == std::string_view::npos)
        return true; // Hyphen replaces the whole pattern then
    const size_t comma2 = rest.find(',', comma + 1);
    if (comma2 == std::string_view::npos)
        return true; // ditto
    long long start = 0;
    long long cut = 0;
    if (!parseCount(rest.substr(comma + 1, comma2 - comma - 1), start) || !parseCount(rest.substr(comma2 + 1), cut))
        return false;
    long long letters = 0;
    for (char c : pattern) {
        if (uint8_t(c) <= ' ')
            break; // Hyphen ends the pattern there
        if (isAsciiDigit(c) || c == '.')
            continue;
        if (utf8 && (uint8_t(c) & 0xC0) == 0x80)
            continue;
        ++letters;
    }
    return start >= 1 && cut >= 1 && start - 1 + cut <= letters;
}

} // namespace

std::optional<std::string_view> bufferBytes(const void* data, int32_t size)
{
    if (size < 0 || (size > 0 && !data))
        return std::nullopt;
    if (size == 0)
        return std::string_view();
    return std::string_view(static_cast<const char*>(data), size_t(size));
}

bool isText(std::string_view bytes)
{
    // Whole dictionaries pass through here before the engine reads them, so the bulk is tested
    // 16 bytes at a time (GCC/Clang vector extensions, any target).
    using Bytes16 = uint8_t __attribute__((vector_size(16)));
    Bytes16 found = {};
    size_t i = 0;
    for (; i + sizeof(Bytes16) <= bytes.size(); i += sizeof(Bytes16)) {
        Bytes16 v;
        std::memcpy(&v, bytes.data() + i, sizeof v);
        found |= (v < 0x20) & ~(((v >= '\t') & (v <= '\r')) | (v == 0x1A));
    }
    for (size_t lane = 0; lane < sizeof(Bytes16); ++lane) {
        if (found[lane])
            return false;
    }
    for (; i < bytes.size(); ++i) {
        const auto b = uint8_t(bytes[i]);
        if (b < 0x20 && !(b >= '\t' && b <= '\r') && b != 0x1A)
            return false;
    }
    return true;
}

std::string_view firstLine(std::string_view bytes)
{
    return withoutLineEnd(bytes.substr(0, bytes.find('\n')));
}

bool looksLikeAffixData(std::string_view bytes)
{
    if (!isText(bytes))
        return false;
    bool keywordFirst = true;
    allLines(withoutBom(bytes), [&](std::string_view line) {
        const std::string_view content = trimmedLeft(line);
        if (content.empty() || content.front() == '#')
            return true;
        keywordFirst = isKeywordLine(line);
        return false;
    });
    return keywordFirst;
}

bool looksLikeWordListData(std::string_view bytes)
{
    if (bytes.empty() || !isText(bytes))
        return false;
    const std::string_view countText = trimmedRight(trimmedLeft(firstLine(withoutBom(bytes))));
    long long count = 0;
    return parseCount(countText, count) && count >= 1 && count <= static_cast<long long>(bytes.size());
}

bool looksLikePatternData(std::string_view bytes)
{
    if (bytes.empty() || !isText(bytes))
        return false;
    const std::string_view name = firstLine(bytes);
    if (name.empty() || name.size() > kMaxCharsetNameLength)
        return false;
    const bool utf8 = name == "UTF-8";
    bool first = true;
    return allLines(bytes, [&](std::string_view line) {
        if (std::exchange(first, false) || line.starts_with('%'))
            return true;
        if (line.starts_with("NOHYPHEN"))
            return isValidNoHyphenLine(line);
        if (line.starts_with("LEFTHYPHENMIN") || line.starts_with("RIGHTHYPHENMIN")
            || line.starts_with("COMPOUNDLEFTHYPHENMIN") || line.starts_with("COMPOUNDRIGHTHYPHENMIN")
            || line.starts_with("NEXTLEVEL"))
            return true;
        if (line.find('/') != std::string_view::npos)
            return isValidReplacementLine(line, utf8);
        return true;
    });
}

} // namespace qorhunspell
