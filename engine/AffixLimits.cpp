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

namespace qorhunspell {

namespace {

// Table keywords, matched as Hunspell matches them: as prefixes of a line ("AF" and "AM" with a
// blank after them).
constexpr std::array<std::string_view, 10> kTables = {"REP",   "MAP",          "PHONE",
                                                      "ICONV", "OCONV",        "BREAK",
                                                      "COMPOUNDRULE", "CHECKCOMPOUNDPATTERN", "AF",
                                                      "AM"};

bool startsTable(std::string_view line, std::string_view keyword)
{
    if (!line.starts_with(keyword))
        return false;
    return keyword.size() > 2 || (line.size() > 2 && (line[2] == ' ' || line[2] == '\t'));
}

// The affix of a rule ("SFX A 0 en/B ." has "en"; "0" is none).
std::string_view affixOf(std::string_view rule)
{
    const std::string_view text = field(rule, 3);
    const std::string_view affix = text.substr(0, text.find('/'));
    return affix == "0" ? std::string_view() : affix;
}

bool isShortCompoundPattern(std::string_view entry)
{
    for (int index = 1; index <= 3; ++index) {
        const std::string_view pattern = field(entry, index);
        if (pattern.substr(0, pattern.find('/')).size() > affixlimits::CompoundPatternBytes)
            return false;
    }
    return true;
}

bool valueWithin(std::string_view line, std::string_view keyword, size_t limit)
{
    return !line.starts_with(keyword) || field(line, 1).size() <= limit;
}

} // namespace

bool isWithinAffixLimits(const HunspellLines& lines)
{
    size_t affixRules = 0;
    std::map<std::pair<char, std::string_view>, size_t> sameAffix;
    size_t rulesAhead = 0;
    std::array<size_t, kTables.size()> tableLines{};
    for (std::string_view line : lines) {
        if (line.size() > affixlimits::LineBytes || !valueWithin(line, "KEY", affixlimits::KeyBytes)
            || !valueWithin(line, "TRY", affixlimits::TryBytes))
            return false;
        if (line.starts_with("PFX") || line.starts_with("SFX")) {
            if (++affixRules > affixlimits::AffixRuleLines)
                return false;
            // As Hunspell reads them: a header, then as many rules as it counts (tr_TR has
            // thousands of headers "SFX x N 1", which are no rules of an affix "1").
            if (rulesAhead == 0) {
                rulesAhead = size_t(std::max(textscan::cAtoi(field(line, 3)), 0));
            } else {
                --rulesAhead;
                if (++sameAffix[{line[0], affixOf(line)}] > affixlimits::SameAffixRuleLines)
                    return false;
            }
        }
        if (line.starts_with("CHECKCOMPOUNDPATTERN") && !isShortCompoundPattern(line))
            return false;
        for (size_t k = 0; k < kTables.size(); ++k) {
            const size_t limit = kTables[k].starts_with("C") ? affixlimits::CompoundTableLines : affixlimits::TableLines;
            if (startsTable(line, kTables[k]) && ++tableLines[k] > limit)
                return false;
        }
    }
    return true;
}

} // namespace qorhunspell
