/*
 * Judges whether caller buffers look like an affix file, a word list or a pattern file, from tests
 * of their bytes and of their first meaningful line, and builds the affix bytes Hunspell is to
 * read. The helpers take and return views into the caller's bytes. AffixForHunspell runs both
 * shape checks before the deeper checks of HunspellInputCheck, then blanks the comments those
 * checks report.
 */
#include "InputValidation.h"

#include "HunspellInputCheck.h"
#include "TextScan.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace QorHunspell {

namespace {

constexpr std::string_view KUtf8Bom = "\xEF\xBB\xBF";

// Hyphen reads the charset line into a 20-byte buffer, line end included.
constexpr size_t KMaxCharsetNameLength = 17;

using TextScan::IsAsciiDigit;

bool IsBlank(char AChar) { return AChar == ' ' || AChar == '\t'; }

// Only the affix and word-list checks strip the mark; a pattern file's first line keeps it, and it
// counts toward the charset name length.
std::string_view WithoutBom(std::string_view ABytes)
{
    if (ABytes.starts_with(KUtf8Bom))
        ABytes.remove_prefix(KUtf8Bom.size());
    return ABytes;
}

std::string_view WithoutLineEnd(std::string_view ALine)
{
    while (!ALine.empty() && (ALine.back() == '\n' || ALine.back() == '\r'))
        ALine.remove_suffix(1);
    return ALine;
}

std::string_view TrimmedLeft(std::string_view AText)
{
    while (!AText.empty() && IsBlank(AText.front()))
        AText.remove_prefix(1);
    return AText;
}

// Calls visit(line) for every line, line end removed, until it returns false.
template <typename TVisit>
bool AllLines(std::string_view ABytes, TVisit AVisit)
{
    // A last line without '\n' is still visited, but data ending in '\n' yields no empty last
    // line: "A\nB" visits "A" and "B", "A\n" only "A".
    while (!ABytes.empty()) {
        const size_t end = ABytes.find('\n');
        const std::string_view line = ABytes.substr(0, end);
        if (!AVisit(WithoutLineEnd(line)))
            return false;
        if (end == std::string_view::npos)
            break;
        ABytes.remove_prefix(end + 1);
    }
    return true;
}

bool IsKeywordLine(std::string_view ALine)
{
    // The keyword starts with an upper-case letter and runs through letters, digits and '_' to a
    // blank or the line end: "SET UTF-8" passes, "set" and "SFX:" fail.
    if (ALine.empty() || ALine.front() < 'A' || ALine.front() > 'Z')
        return false;
    const auto end = std::find_if(ALine.begin(), ALine.end(), [](char AChar) {
        return !((AChar >= 'A' && AChar <= 'Z') || IsAsciiDigit(AChar) || AChar == '_');
    });
    return end == ALine.end() || IsBlank(*end);
}

bool ParseCount(std::string_view AText, long long& AValue)
{
    // Ten digits at most keep the value below 10^10, far inside long long, so the loop cannot
    // overflow.
    if (AText.empty() || AText.size() > 10 || !std::all_of(AText.begin(), AText.end(), IsAsciiDigit))
        return false;
    AValue = 0;
    for (char c : AText)
        AValue = AValue * 10 + (c - '0');
    return true;
}

} // namespace

std::optional<std::string_view> BufferBytes(const void* AData, int32_t ASize)
{
    if (ASize < 0 || (ASize > 0 && !AData))
        return std::nullopt;
    if (ASize == 0)
        return std::string_view();
    return std::string_view(static_cast<const char*>(AData), size_t(ASize));
}

bool IsText(std::string_view ABytes)
{
    // Whole dictionaries pass through here before the engine reads them, so the bulk is tested
    // 16 bytes at a time (GCC/Clang vector extensions, any target).
    using TBytes16 = uint8_t __attribute__((vector_size(16)));
    // Each lane comparison yields all ones where it holds, so a lane of found stays nonzero once
    // any block had a byte below 0x20 other than tab through CR or 0x1A; NUL is among them.
    TBytes16 found = {};
    size_t i = 0;
    for (; i + sizeof(TBytes16) <= ABytes.size(); i += sizeof(TBytes16)) {
        TBytes16 v;
        std::memcpy(&v, ABytes.data() + i, sizeof v);
        found |= (v < 0x20) & ~(((v >= '\t') & (v <= '\r')) | (v == 0x1A));
    }
    for (size_t lane = 0; lane < sizeof(TBytes16); ++lane) {
        if (found[lane])
            return false;
    }
    for (; i < ABytes.size(); ++i) {
        const auto b = uint8_t(ABytes[i]);
        if (b < 0x20 && !(b >= '\t' && b <= '\r') && b != 0x1A)
            return false;
    }
    return true;
}

std::string_view FirstLine(std::string_view ABytes)
{
    return WithoutLineEnd(ABytes.substr(0, ABytes.find('\n')));
}

bool LooksLikeAffixData(std::string_view ABytes)
{
    if (!IsText(ABytes))
        return false;
    bool keywordFirst = true;
    // The first line that is neither blank nor a comment decides and stops the walk; the untrimmed
    // line is tested, so an indented keyword fails, while data without such a line keeps true.
    AllLines(WithoutBom(ABytes), [&](std::string_view ALine) {
        const std::string_view content = TrimmedLeft(ALine);
        if (content.empty() || content.front() == '#')
            return true;
        keywordFirst = IsKeywordLine(ALine);
        return false;
    });
    return keywordFirst;
}

bool LooksLikeWordListData(std::string_view ABytes)
{
    // Hunspell reads the count with atoi and ignores what follows it (Debian's word lists have
    // "16050 # Produced by ..." and "17081\t1"); it does not care about control bytes in words
    // either (one of an_ES.dic's flags is 0x06), so only a NUL marks binary data here.
    if (ABytes.empty() || ABytes.find('\0') != std::string_view::npos)
        return false;
    const std::string_view line = TrimmedLeft(FirstLine(WithoutBom(ABytes)));
    const size_t digits = std::find_if_not(line.begin(), line.end(), IsAsciiDigit) - line.begin();
    // For "16050 # Produced" the digits end at a blank and count is 16050; "12abc" fails here, and
    // an empty first line fails in ParseCount.
    if (digits < line.size() && !IsBlank(line[digits]))
        return false;
    long long count = 0;
    return ParseCount(line.substr(0, digits), count) && count >= 1 && count <= static_cast<long long>(ABytes.size());
}

bool LooksLikePatternData(std::string_view ABytes)
{
    if (ABytes.empty() || !IsText(ABytes))
        return false;
    const std::string_view name = FirstLine(ABytes);
    return !name.empty() && name.size() <= KMaxCharsetNameLength;
}

std::optional<std::string> AffixForHunspell(std::string_view AAffix, std::string_view AWords)
{
    if (!LooksLikeAffixData(AAffix) || !LooksLikeWordListData(AWords))
        return std::nullopt;
    const std::optional<TAffixFacts> facts = CheckAffixForHunspell(AAffix);
    if (!facts || !IsWordListSafeForHunspell(AWords, *facts))
        return std::nullopt;
    // Each dropped comment becomes as many spaces, so every other byte keeps its offset; its
    // position comes from its pointer, so the reported comments must be views into AAffix.
    std::string bytes(AAffix);
    for (const std::string_view comment : facts->DroppedComments)
        bytes.replace(size_t(comment.data() - AAffix.data()), comment.size(), comment.size(), ' ');
    return bytes;
}

} // namespace QorHunspell
