#include "AffixLimits.h"

#include "TextScan.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>
#include <utility>

// The bounds hold for the whole file, lines that Hunspell never reads (after it gives up)
// included: no real dictionary comes near them, so there is nothing to gain from following the
// reading here.
//
// Why these sizes:
// - rules with the same affix: Hunspell inserts each into a sorted chain, in time growing with the
//   rules before it of that affix (50,000 suffixes "s" take 70 s to load), and tries every rule
//   whose affix ends (or starts) a word on each word and suggestion candidate (an empty affix on
//   every word: 1,000,000 of them cost 70 ms a word);
// - KEY and TRY: every suggestion tries each character of TRY at each position of the word, and
//   every neighbour in KEY of each of its characters, each found by searching the whole line;
// - CHECKCOMPOUNDPATTERN: Hunspell 1.7.1 compares the first pattern with the bytes before the end
//   of a compound's first part without checking that the part is that long. Real dictionaries do
//   this too (hu_HU: "ccs" after a part of one letter); up to 15 bytes before a string's
//   characters lie in the string or its heap block, so the comparison reads nothing unmapped.

namespace QorHunspell {

namespace {

// Table keywords, matched as Hunspell matches them: as prefixes of a line ("AF" and "AM" with a
// blank after them).
constexpr std::array<std::string_view, 10> KTables = {"REP",   "MAP",          "PHONE",
                                                      "ICONV", "OCONV",        "BREAK",
                                                      "COMPOUNDRULE", "CHECKCOMPOUNDPATTERN", "AF",
                                                      "AM"};

bool StartsTable(std::string_view ALine, std::string_view AKeyword)
{
    if (!ALine.starts_with(AKeyword))
        return false;
    return AKeyword.size() > 2 || (ALine.size() > 2 && (ALine[2] == ' ' || ALine[2] == '\t'));
}

// The affix of a rule ("SFX A 0 en/B ." has "en"; "0" is none).
std::string_view AffixOf(std::string_view ARule)
{
    const std::string_view text = Field(ARule, 3);
    const std::string_view affix = text.substr(0, text.find('/'));
    return affix == "0" ? std::string_view() : affix;
}

bool IsShortCompoundPattern(std::string_view AEntry)
{
    for (int index = 1; index <= 3; ++index) {
        const std::string_view pattern = Field(AEntry, index);
        if (pattern.substr(0, pattern.find('/')).size() > affixlimits::CompoundPatternBytes)
            return false;
    }
    return true;
}

bool ValueWithin(std::string_view ALine, std::string_view AKeyword, size_t ALimit)
{
    return !ALine.starts_with(AKeyword) || Field(ALine, 1).size() <= ALimit;
}

} // namespace

bool IsWithinAffixLimits(const THunspellLines& ALines)
{
    size_t affixRules = 0;
    std::map<std::pair<char, std::string_view>, size_t> sameAffix;
    size_t rulesAhead = 0;
    std::array<size_t, KTables.size()> tableLines{};
    for (std::string_view line : ALines) {
        if (line.size() > affixlimits::LineBytes || !ValueWithin(line, "KEY", affixlimits::KeyBytes)
            || !ValueWithin(line, "TRY", affixlimits::TryBytes))
            return false;
        if (line.starts_with("PFX") || line.starts_with("SFX")) {
            if (++affixRules > affixlimits::AffixRuleLines)
                return false;
            // As Hunspell reads them: a header, then as many rules as it counts (tr_TR has
            // thousands of headers "SFX x N 1", which are no rules of an affix "1").
            if (rulesAhead == 0) {
                rulesAhead = size_t(std::max(TextScan::CAtoi(Field(line, 3)), 0));
            } else {
                --rulesAhead;
                if (++sameAffix[{line[0], AffixOf(line)}] > affixlimits::SameAffixRuleLines)
                    return false;
            }
        }
        if (line.starts_with("CHECKCOMPOUNDPATTERN") && !IsShortCompoundPattern(line))
            return false;
        for (size_t k = 0; k < KTables.size(); ++k) {
            const size_t limit = KTables[k].starts_with("C") ? affixlimits::CompoundTableLines : affixlimits::TableLines;
            if (StartsTable(line, KTables[k]) && ++tableLines[k] > limit)
                return false;
        }
    }
    return true;
}

} // namespace QorHunspell
