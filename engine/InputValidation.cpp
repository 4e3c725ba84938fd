#include "InputValidation.h"

#include "HunspellInputCheck.h"
#include "TextScan.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace qorhunspell {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Hyphen reads the charset line into a 20-byte buffer, line end included.
constexpr size_t kMaxCharsetNameLength = 17;

using textscan::isAsciiDigit;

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
    // Hunspell reads the count with atoi and ignores what follows it (Debian's word lists have
    // "16050 # Produced by ..." and "17081\t1"); it does not care about control bytes in words
    // either (one of an_ES.dic's flags is 0x06), so only a NUL marks binary data here.
    if (bytes.empty() || bytes.find('\0') != std::string_view::npos)
        return false;
    const std::string_view line = trimmedLeft(firstLine(withoutBom(bytes)));
    const size_t digits = std::find_if_not(line.begin(), line.end(), isAsciiDigit) - line.begin();
    if (digits < line.size() && !isBlank(line[digits]))
        return false;
    long long count = 0;
    return parseCount(line.substr(0, digits), count) && count >= 1 && count <= static_cast<long long>(bytes.size());
}

bool looksLikePatternData(std::string_view bytes)
{
    if (bytes.empty() || !isText(bytes))
        return false;
    const std::string_view name = firstLine(bytes);
    return !name.empty() && name.size() <= kMaxCharsetNameLength;
}

std::optional<std::string> affixForHunspell(std::string_view affix, std::string_view words)
{
    if (!looksLikeAffixData(affix) || !looksLikeWordListData(words))
        return std::nullopt;
    const std::optional<AffixFacts> facts = checkAffixForHunspell(affix);
    if (!facts || !isWordListSafeForHunspell(words, *facts))
        return std::nullopt;
    std::string bytes(affix);
    for (const std::string_view comment : facts->droppedComments)
        bytes.replace(size_t(comment.data() - affix.data()), comment.size(), comment.size(), ' ');
    return bytes;
}

} // namespace qorhunspell
