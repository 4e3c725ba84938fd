#include "HunspellInputCheck.h"

#include "AffixLimits.h"
#include "AffixManagerCheck.h"
#include "HunspellLines.h"
#include "TextScan.h"

#include <algorithm>
#include <span>
#include <utility>

// Hunspell reads an affix file twice: HashMgr::load_config takes FLAG, SET, the REP table and the
// AF and AM alias tables, AffixMgr::parse_file everything else (see AffixManagerCheck.cpp). What
// HashMgr trusts, and these checks refuse when it is wrong:
//
// - a table's count (REP, AF, AM): room for that many entries is reserved before they are read,
//   so a count that promises more lines than follow is refused;
// - AM: a word's morphological description is the number of an alias; a number outside the
//   table stores a null description, which is read at once.
//
// Where HashMgr gives up the rest of the file (a repeated table or setting, a count below 1),
// the checks stop too, so that they judge only what it reads.

namespace QorHunspell {

namespace {

bool IsCSpace(char AChar)
{
    return AChar == ' ' || (AChar >= '\t' && AChar <= '\r');
}

// "AF" and "AM" need white space after them, other keywords are plain prefixes.
bool IsAliasHeader(std::string_view ALine, std::string_view AKeyword)
{
    return ALine.starts_with(AKeyword) && ALine.size() > 2 && IsCSpace(ALine[2]);
}

// HashMgr::load_config. After a REP table it stops at the first affix rule.
bool IsSafeForHashManager(const THunspellLines& ALines, TAffixFacts& AFacts)
{
    bool set = false;
    bool lang = false;
    bool ignore = false;
    bool rep = false;
    bool af = false;
    bool am = false;
    for (size_t i = 0; i < ALines.size(); ++i) {
        const std::string_view line = ALines[i];
        // A missing value, or a second one where only one is allowed, ends the reading.
        if (line.starts_with("FORBIDDENWORD") && Field(line, 1).empty())
            return true;
        for (auto [keyword, seen] : {std::pair{"SET", &set}, {"LANG", &lang}, {"IGNORE", &ignore}}) {
            if (line.starts_with(keyword) && (std::exchange(*seen, true) || Field(line, 1).empty()))
                return true;
        }

        bool* seenTable = nullptr;
        if (IsAliasHeader(line, "AF"))
            seenTable = &af;
        else if (IsAliasHeader(line, "AM"))
            seenTable = &am;
        else if (line.starts_with("REP"))
            seenTable = &rep;
        if (seenTable) {
            if (std::exchange(*seenTable, true))
                return true;
            int32_t count = 0;
            THunspellLines::const_iterator entry;
            const TTableHeader header = ReadTableHeader(ALines, i, 1, 1, count, entry);
            if (header != TTableHeader::Read)
                return header == TTableHeader::GiveUp;
            if (seenTable == &am) {
                // HashMgr keeps the table only when every entry is "AM description".
                const auto entries = std::span(entry, size_t(count));
                if (!std::all_of(entries.begin(), entries.end(), [](std::string_view AEntry) {
                        return Field(AEntry, 0).starts_with("AM") && !Field(AEntry, 1).empty();
                    }))
                    return true;
                AFacts.MorphAliases = count;
            }
            i += size_t(count);
            continue;
        }

        if (rep && (line.starts_with("SFX") || line.starts_with("PFX")) && line.size() > 3 && IsCSpace(line[3]))
            return true;
    }
    return true;
}

// The morphological description of a word-list line, found as HashMgr::load_tables finds it:
// from the first blank before a "xx:" field, or after a tab, whichever comes first.
std::string_view Description(std::string_view ALine)
{
    const auto isBlank = [](char AChar) { return AChar == ' ' || AChar == '\t'; };
    size_t start = std::string_view::npos;
    for (size_t colon = ALine.find(':'); colon != std::string_view::npos; colon = ALine.find(':', colon + 1)) {
        if (colon > 3 && isBlank(ALine[colon - 3])) {
            size_t blank = colon - 3;
            while (blank > 0 && isBlank(ALine[blank - 1]))
                --blank;
            if (blank > 0)
                start = blank + 1;
            break;
        }
    }
    const size_t tab = ALine.find('\t');
    if (tab != std::string_view::npos && (start == std::string_view::npos || tab < start))
        start = tab + 1;
    return start == std::string_view::npos ? std::string_view() : ALine.substr(start);
}

} // namespace

std::optional<TAffixFacts> CheckAffixForHunspell(std::string_view AAffix)
{
    const THunspellLines lines = HunspellLines(AAffix);
    TAffixFacts facts;
    if (!IsWithinAffixLimits(lines) || !IsSafeForHashManager(lines, facts) || !IsSafeForAffixManager(lines, facts.DroppedComments))
        return std::nullopt;
    return facts;
}

bool IsWordListSafeForHunspell(std::string_view AWords, const TAffixFacts& AFacts)
{
    if (AFacts.MorphAliases == 0)
        return true;
    // The first line is the word count.
    for (size_t end = AWords.find('\n'); end != std::string_view::npos;) {
        AWords.remove_prefix(end + 1);
        end = AWords.find('\n');
        const std::string_view text = Description(Chomped(AWords.substr(0, end)));
        if (text.empty())
            continue;
        const int32_t alias = TextScan::CAtoi(text);
        if (alias < 1 || alias > AFacts.MorphAliases)
            return false;
    }
    return true;
}

} // namespace QorHunspell
