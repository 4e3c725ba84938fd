#include "HyphenInputCheck.h"

#include "TextScan.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

// Hyphen (hnj_hyphen_load_file and hnj_hyphen_load_line) takes every line of a pattern file as
// it comes, and its hyphenation code later uses what it read as indexes into fixed arrays and
// into the buffers it is given or allocates for the parts of a compound word. The checks here
// refuse exactly the lines whose values reach outside those buffers:
//
// - a pattern of 99 or more letters overflows the two stack arrays its letters and digits are
//   copied into;
// - a break digit before a leading '.' is written one slot before the hyphenation buffer;
// - NOHYPHEN: an empty entry matches at every position and is written before the buffer (and
//   the search then walks past the word's end), an empty list makes Hyphen clear the byte before
//   its own copy, and a second NOHYPHEN line of a level adds its entries to the count while only
//   the last line is kept, so the entries are read beyond the copy;
// - a replacement pattern ("pattern/replacement,start,cut") whose replaced letters do not lie
//   inside its own letters, or whose break lies before its first letter at the start of the
//   region: its break and region index the replacement arrays, which Hyphen allocates itself for
//   the parts of a compound. Without ",start,cut" Hyphen takes the length of the whole text
//   before "/", digits and dots included, as the number of replaced letters; with only one comma
//   it takes all letters, dots included. A cut below 1 makes its output loop stand still.
//   Only patterns that can apply their replacement matter: those of the compound level, and
//   those without a break inside their region, lose it when the handle is loaded (see
//   THyphenHandle.cpp);
// - invalid UTF-8 in a UTF-8 file: Hyphen counts characters by their lead bytes, and stray or
//   missing continuation bytes shift its character positions against its byte positions.

namespace QorHunspell {

namespace {

using TextScan::IsAsciiDigit;

// Hyphen reads with fgets: the charset line into a buffer of 20 bytes, every other line into one
// of 100. A longer line arrives in pieces, and each piece is read as a line of its own (the rest
// of a long comment is read as a pattern).
constexpr size_t KCharsetBuffer = 20;
constexpr size_t KLineBuffer = 100;

// The letters and the digits of a pattern go to two arrays of KLineBuffer bytes; the digits take
// one slot more than the letters, and a terminating zero follows them.
constexpr size_t KMaxLetters = KLineBuffer - 2;

// The next piece fgets would return from rest, line end included.
std::string_view NextPiece(std::string_view& ARest, size_t ABufferSize)
{
    const std::string_view window = ARest.substr(0, ABufferSize - 1);
    const size_t newline = window.find('\n');
    const std::string_view piece = newline == std::string_view::npos ? window : window.substr(0, newline + 1);
    ARest.remove_prefix(piece.size());
    return piece;
}

// A pattern line as hnj_hyphen_load_line takes it apart.
struct TPattern
{
    std::string Letters;           // the non-digits up to the first blank (or '/')
    std::string Digits;            // one more than letters: digits[i] stands before letters[i]
    bool Replacement = false;
    std::string_view BeforeSlash;  // what Hyphen measures for a replacement without positions
    std::string_view AfterSlash;   // "replacement,start,cut" and the line end
};

TPattern ParsePattern(std::string_view APiece)
{
    TPattern pattern;
    const size_t slash = APiece.find('/');
    pattern.Replacement = slash != std::string_view::npos;
    pattern.BeforeSlash = APiece.substr(0, slash);
    if (pattern.Replacement)
        pattern.AfterSlash = APiece.substr(slash + 1);
    pattern.Digits.push_back('0');
    for (char c : pattern.BeforeSlash) {
        if (uint8_t(c) <= ' ')
            break;
        if (IsAsciiDigit(c)) {
            pattern.Digits.back() = c;
        } else {
            pattern.Letters.push_back(c);
            pattern.Digits.push_back('0');
        }
    }
    return pattern;
}

bool IsOddDigit(char ADigit)
{
    return ADigit & 1;
}

// The region a replacement pattern replaces, as Hyphen stores it: the first replaced byte and
// the number of replaced bytes, counted from after a leading '.'.
struct TRegion
{
    int First = 0;
    int Count = 0;
};

TRegion ReplacementRegion(const TPattern& APattern, bool AUtf8)
{
    // Hyphen keeps both values in signed chars.
    int8_t first = 0;
    int8_t count = 0;
    const std::string_view text = APattern.AfterSlash;
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        count = int8_t(APattern.BeforeSlash.size());
    } else if (const size_t comma2 = text.find(',', comma + 1); comma2 != std::string_view::npos) {
        first = int8_t(int(int8_t(TextScan::CAtoi(text.substr(comma + 1, comma2 - comma - 1)))) - 1);
        count = int8_t(TextScan::CAtoi(text.substr(comma2 + 1)));
    }

    const std::string& letters = APattern.Letters;
    const bool leadingDot = !letters.empty() && letters.front() == '.';
    if (AUtf8) {
        // Character positions become byte positions; positions beyond the letters stay as
        // they are.
        int character = -1;
        int firstCharacter = -1;
        for (size_t byte = leadingDot ? 1 : 0; byte <= letters.size(); ++byte) {
            const auto b = byte < letters.size() ? uint8_t(letters[byte]) : uint8_t(0);
            if ((b >> 6) != 2)
                ++character;
            if (firstCharacter < 0 && first == character) {
                firstCharacter = first;
                first = int8_t(byte);
            }
            if (firstCharacter >= 0 && character - firstCharacter == count) {
                count = int8_t(int(byte) - first);
                break;
            }
        }
        if (leadingDot)
            first = int8_t(first - 1);
    }
    if (count == 0)
        count = int8_t(letters.size());
    return {first, count};
}

bool IsSafeReplacement(const TPattern& APattern, bool AUtf8)
{
    const std::string& letters = APattern.Letters;
    const bool leadingDot = !letters.empty() && letters.front() == '.';
    const bool trailingDot = letters.size() > size_t(leadingDot) && letters.back() == '.';
    const int ownLetters = int(letters.size()) - int(leadingDot) - int(trailingDot);
    const TRegion region = ReplacementRegion(APattern, AUtf8);

    // Hyphen applies the replacement at an odd digit inside the region, the digits counted from
    // after a leading dot; a pattern without one never applies it (the handle drops it).
    const std::string_view digits = std::string_view(APattern.Digits).substr(leadingDot ? 1 : 0);
    bool applies = false;
    for (int k = std::max(region.First, 0); k <= region.First + region.Count && k < int(digits.size()); ++k)
        applies = applies || IsOddDigit(digits[size_t(k)]);
    if (!applies)
        return true;
    return region.Count >= 1 && region.First >= 0 && region.First + region.Count <= ownLetters
        && !(region.First == 0 && IsOddDigit(digits.front()));
}

// "NOHYPHEN a,b": Hyphen drops the last byte of the list as its line end and splits the rest at
// every comma but a first one.
bool IsSafeNoHyphenLine(std::string_view APiece)
{
    std::string_view list = APiece.substr(8);
    while (!list.empty() && (list.front() == ' ' || list.front() == '\t'))
        list.remove_prefix(1);
    if (list.empty())
        return false;
    list.remove_suffix(1);
    if (list.empty())
        return false;
    size_t start = 0;
    for (size_t i = 1; i <= list.size(); ++i) {
        if (i < list.size() && list[i] != ',')
            continue;
        if (i == start)
            return false;
        start = i + 1;
    }
    return true;
}

bool IsHyphenMinLine(std::string_view APiece)
{
    return APiece.starts_with("LEFTHYPHENMIN") || APiece.starts_with("RIGHTHYPHENMIN")
        || APiece.starts_with("COMPOUNDLEFTHYPHENMIN") || APiece.starts_with("COMPOUNDRIGHTHYPHENMIN");
}

// Calls visit(piece, level) for each piece Hyphen reads as a line of a level (0 before NEXTLEVEL,
// 1 after it), comments left out, until visit returns false. Hyphen stops at a second NEXTLEVEL.
template <typename TVisit>
bool ForEachPatternLine(std::string_view ABytes, TVisit AVisit)
{
    NextPiece(ABytes, KCharsetBuffer);
    int level = 0;
    while (!ABytes.empty()) {
        const std::string_view piece = NextPiece(ABytes, KLineBuffer);
        if (piece.starts_with("NEXTLEVEL")) {
            if (level == 1)
                break;
            level = 1;
            continue;
        }
        if (piece.starts_with('%'))
            continue;
        if (!AVisit(piece, level))
            return false;
    }
    return true;
}

bool HasNextLevel(std::string_view ABytes)
{
    NextPiece(ABytes, KCharsetBuffer);
    while (!ABytes.empty()) {
        if (NextPiece(ABytes, KLineBuffer).starts_with("NEXTLEVEL"))
            return true;
    }
    return false;
}

// Hyphen's name of the charset: the first piece up to its line end.
std::string_view CharsetName(std::string_view ABytes)
{
    const std::string_view piece = NextPiece(ABytes, KCharsetBuffer);
    return piece.substr(0, piece.find_first_of("\r\n"));
}

} // namespace

bool IsSafeForHyphen(std::string_view APatterns)
{
    const bool utf8 = CharsetName(APatterns) == "UTF-8";
    if (utf8 && !TextScan::IsUtf8(APatterns))
        return false;

    // Replacements of the compound level are dropped once loaded; the compound level exists only
    // in a file with NEXTLEVEL.
    const bool hasCompoundLevel = HasNextLevel(APatterns);
    bool noHyphenSeen[2] = {false, false};
    return ForEachPatternLine(APatterns, [&](std::string_view APiece, int ALevel) {
        if (IsHyphenMinLine(APiece))
            return true;
        if (APiece.starts_with("NOHYPHEN"))
            return !std::exchange(noHyphenSeen[ALevel], true) && IsSafeNoHyphenLine(APiece);
        const TPattern pattern = ParsePattern(APiece);
        if (pattern.Letters.size() > KMaxLetters)
            return false;
        if (!pattern.Replacement)
            return !(pattern.Letters.starts_with('.') && pattern.Digits.front() != '0');
        if (hasCompoundLevel && ALevel == 0)
            return true;
        return IsSafeReplacement(pattern, utf8);
    });
}

} // namespace QorHunspell
