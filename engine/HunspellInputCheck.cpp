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

namespace qorhunspell {

namespace {

bool isCSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// "AF" and "AM" need white space after them, other keywords are plain prefixes.
bool isAliasHeader(std::string_view line, std::string_view keyword)
{
    return line.starts_with(keyword) && line.size() > 2 && isCSpace(line[2]);
}

// HashMgr::load_config. After a REP table it stops at the first affix rule.
bool isSafeForHashManager(const HunspellLines& lines, AffixFacts& facts)
{
    bool set = false;
    bool lang = false;
    bool ignore = false;
    bool rep = false;
    bool af = false;
    bool am = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        // A missing value, or a second one where only one is allowed, ends the reading.
        if (line.starts_with("FORBIDDENWORD") && field(line, 1).empty())
            return true;
        for (auto [keyword, seen] : {std::pair{"SET", &set}, {"LANG", &lang}, {"IGNORE", &ignore}}) {
            if (line.starts_with(keyword) && (std::exchange(*seen, true) || field(line, 1).empty()))
                return true;
        }

        bool* seenTable = nullptr;
        if (isAliasHeader(line, "AF"))
            seenTable = &af;
        else if (isAliasHeader(line, "AM"))
            seenTable = &am;
        else if (line.starts_with("REP"))
            seenTable = &rep;
        if (seenTable) {
            if (std::exchange(*seenTable, true))
                return true;
            int32_t count = 0;
            HunspellLines::const_iterator entry;
            const TableHeader header = readTableHeader(lines, i, 1, 1, count, entry);
            if (header != TableHeader::Read)
                return header == TableHeader::GiveUp;
            if (seenTable == &am) {
                // HashMgr keeps the table only when every entry is "AM description".
                const auto entries = std::span(entry, size_t(count));
                if (!std::all_of(entries.begin(), entries.end(), [](std::string_view e) {
                        return field(e, 0).starts_with("AM") && !field(e, 1).empty();
                    }))
                    return true;
                facts.morphAliases = count;
            }
            i += size_t(count);
            continue;
        }

        if (rep && (line.starts_with("SFX") || line.starts_with("PFX")) && line.size() > 3 && isCSpace(line[3]))
            return true;
    }
    return true;
}

// The morphological description of a word-list line, found as HashMgr::load_tables finds it:
// from the first blank before a "xx:" field, or after a tab, whichever comes first.
std::string_view description(std::string_view line)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    size_t start = std::string_view::npos;
    for (size_t colon = line.find(':'); colon != std::string_view::npos; colon = line.find(':', colon + 1)) {
        if (colon > 3 && isBlank(line[colon - 3])) {
            size_t blank = colon - 3;
            while (blank > 0 && isBlank(line[blank - 1]))
                --blank;
            if (blank > 0)
                start = blank + 1;
            break;
        }
    }
    const size_t tab = line.find('\t');
    if (tab != std::string_view::npos && (start == std::string_view::npos || tab < start))
        start = tab + 1;
    return start == std::string_view::npos ? std::string_view() : line.substr(start);
}

} // namespace

std::optional<AffixFacts> checkAffixForHunspell(std::string_view affix)
{
    const HunspellLines lines = hunspellLines(affix);
    AffixFacts facts;
    if (!isWithinAffixLimits(lines) || !isSafeForHashManager(lines, facts) || !isSafeForAffixManager(lines, facts.droppedComments))
        return std::nullopt;
    return facts;
}

bool isWordListSafeForHunspell(std::string_view words, const AffixFacts& facts)
{
    if (facts.morphAliases == 0)
        return true;
    // The first line is the word count.
    for (size_t end = words.find('\n'); end != std::string_view::npos;) {
        words.remove_prefix(end + 1);
        end = words.find('\n');
        const std::string_view text = description(chomped(words.substr(0, end)));
        if (text.empty())
            continue;
        const int32_t alias = textscan::cAtoi(text);
        if (alias < 1 || alias > facts.morphAliases)
            return false;
    }
    return true;
}

} // namespace qorhunspell
