#include "AffixManagerCheck.h"

#include "TextScan.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <span>
#include <vector>

// AffixMgr::parse_file reads every line of an affix file but those of HashMgr (FLAG, REP, AF,
// AM). A keyword is matched as a prefix of the line, a table's entries are the lines after its
// header, and a repeated keyword, a missing value or a broken table entry makes it give up the
// rest of the file, keeping what it has read. What it trusts:
//
// - a table's count (MAP, BREAK, COMPOUNDRULE, CHECKCOMPOUNDPATTERN, ICONV, OCONV, PFX, SFX,
//   PHONE): room for that many entries is reserved before they are read;
// - PHONE: a table that ends early, or has an entry that is not "PHONE rule replacement", is
//   kept without its terminating rules and its index, and the suggestions read beyond it;
// - ICONV and OCONV: a pattern of word-boundary marks only ("_", "__") is empty, and the
//   conversion matches it without advancing, for ever;
// - TRY and KEY of a UTF-8 file: the suggestions convert them to 16-bit characters and use the
//   length of the result as a count; a character beyond U+FFFF, or any byte from 0xF0 up where
//   a character starts, makes it -1, a count without end as an unsigned size. Other invalid
//   UTF-8 becomes U+FFFD characters there, which are no letters to try; it is refused alike;
// - MAP: an empty group "()" matches without advancing; the suggestions recurse on it until the
//   stack runs out;
// - CHECKCOMPOUNDPATTERN: with a replacement (third field) shorter than the first pattern,
//   Hunspell reads on beyond the end of the word (the length of the patterns themselves is
//   bounded in AffixLimits.cpp);
// - reaching the end of a one-byte file: the character table of CHECKCOMPOUNDCASE is built only
//   after the last line, so giving up after CHECKCOMPOUNDCASE leaves that check reading through
//   a null table. Where Hunspell gives up, or may give up (a second flag or number setting, which
//   it takes when the first decoded to none), in such a file, the data is refused.
//
// The check stops where Hunspell certainly gives up, so that it judges only what Hunspell reads;
// elsewhere it reads on.

namespace qorhunspell {

namespace {

enum class Stop { No, Maybe, Yes };

// Settings given as a string: a missing value or a second definition ends the reading.
constexpr std::array<std::string_view, 7> kStringKeywords = {"KEY",       "TRY",    "SET", "SYLLABLENUM",
                                                             "WORDCHARS", "IGNORE", "LANG"};

// Settings given as a flag or a number: a missing value ends the reading, a second definition
// ends it unless the first decoded to none. PSEUDOROOT is the old name of NEEDAFFIX; with
// COMPLEXPREFIXES, COMPOUNDBEGIN and COMPOUNDEND set each other's setting.
struct Setting
{
    std::string_view keyword;
    int index;
};
constexpr int kCompoundBegin = 1;
constexpr int kCompoundEnd = 3;
constexpr std::array<Setting, 24> kSettings = {{{"COMPOUNDFLAG", 0},      {"COMPOUNDBEGIN", kCompoundBegin},
                                                {"COMPOUNDMIDDLE", 2},    {"COMPOUNDEND", kCompoundEnd},
                                                {"COMPOUNDROOT", 4},      {"COMPOUNDPERMITFLAG", 5},
                                                {"COMPOUNDFORBIDFLAG", 6}, {"NOSUGGEST", 7},
                                                {"NONGRAMSUGGEST", 8},    {"FORBIDDENWORD", 9},
                                                {"LEMMA_PRESENT", 10},    {"CIRCUMFIX", 11},
                                                {"ONLYINCOMPOUND", 12},   {"PSEUDOROOT", 13},
                                                {"NEEDAFFIX", 13},        {"KEEPCASE", 14},
                                                {"FORCEUCASE", 15},       {"WARN", 16},
                                                {"SUBSTANDARD", 17},      {"COMPOUNDWORDMAX", 18},
                                                {"COMPOUNDMIN", 19},      {"MAXNGRAMSUGS", 20},
                                                {"MAXDIFF", 21},          {"MAXCPDSUGS", 22}}};

struct CountedTable
{
    std::string_view keyword;
    int32_t minCount;
    int fieldsPerEntry; // below this many fields an entry ends the reading
};
constexpr std::array<CountedTable, 7> kTables = {{{"ICONV", 1, 3},
                                                  {"OCONV", 1, 3},
                                                  {"PHONE", 1, 3},
                                                  {"CHECKCOMPOUNDPATTERN", 1, 0},
                                                  {"COMPOUNDRULE", 1, 2},
                                                  {"MAP", 1, 2},
                                                  {"BREAK", 0, 2}}};

int fieldCount(std::string_view line)
{
    int count = 0;
    while (!textscan::nextField(line).empty())
        ++count;
    return count;
}

// Where an entry of a counted table ends the reading.
Stop entryStop(const CountedTable& table, std::string_view entry)
{
    const std::string_view first = field(entry, 0);
    if (!first.empty() && !first.starts_with(table.keyword))
        return Stop::Yes;
    if (fieldCount(entry) < table.fieldsPerEntry)
        return Stop::Yes;
    // Two-character flags leave nothing of a shorter rule; parentheses group them.
    const std::string_view rule = field(entry, 1);
    if (table.keyword == "COMPOUNDRULE" && (rule.size() < 2 || rule.find('(') != std::string_view::npos))
        return Stop::Maybe;
    return Stop::No;
}

bool isPhoneRule(std::string_view entry)
{
    return field(entry, 0).starts_with("PHONE") && !field(entry, 2).empty();
}

// MAP groups are single characters or parenthesised strings; "()" is an empty one, which the
// suggestions match without advancing, recursing until the stack runs out. A "(" without a ")"
// after it is a character.
bool hasEmptyMapGroup(std::string_view entry)
{
    const std::string_view groups = field(entry, 1);
    for (size_t k = 0; k < groups.size(); ++k) {
        if (groups[k] != '(')
            continue;
        const size_t close = groups.find(')', k);
        if (close == k + 1)
            return true;
        if (close != std::string_view::npos)
            k = close;
    }
    return false;
}

bool isEmptyConversion(std::string_view entry)
{
    const std::string_view pattern = field(entry, 1);
    return pattern == "_" || pattern == "__";
}

class AffixManagerReading
{
public:
    AffixManagerReading(const HunspellLines& lines, std::vector<std::string_view>& droppedComments)
        : m_lines(lines)
        , m_droppedComments(droppedComments)
        , m_utf8File(std::any_of(lines.begin(), lines.end(), [](std::string_view line) {
            return line.starts_with("SET") && field(line, 1) == "UTF-8";
        }))
    {
    }

    bool isSafe()
    {
        for (m_at = 0; m_at < m_lines.size(); ++m_at) {
            const Stop stop = readLine(m_lines[m_at]);
            if (m_refused)
                return false;
            if (stop != Stop::No && !isSafeToStop())
                return false;
            if (stop == Stop::Yes)
                break;
        }
        return std::all_of(m_compoundPatterns.begin(), m_compoundPatterns.end(),
                           [this](std::string_view entry) { return isSafeCompoundPattern(entry); });
    }

private:
    // With a replacement (third field), Hunspell goes on behind the first pattern in the original
    // word, where the replacement stands: a replacement shorter than the pattern leaves it
    // reading beyond the end of a word that ends with it. Dictionaries write comments after
    // their patterns (nl: "CHECKCOMPOUNDPATTERN man /Xc   # ..."), which Hunspell 1.7.1 takes
    // for a replacement "#"; such a comment is blanked, a real replacement refused.
    bool isSafeCompoundPattern(std::string_view entry)
    {
        const std::string_view first = field(entry, 1);
        const std::string_view replacement = field(entry, 3);
        if (replacement.empty() || first.substr(0, first.find('/')).size() <= replacement.size())
            return true;
        if (!replacement.starts_with('#'))
            return false;
        const size_t start = size_t(replacement.data() - entry.data());
        m_droppedComments.push_back(entry.substr(start));
        return true;
    }

    // Stopping is safe unless the compound case check of a one-byte file is on.
    bool isSafeToStop() const { return !(m_compoundCase && !m_utf8); }

    Stop readLine(std::string_view line)
    {
        if (m_utf8File && (line.starts_with("TRY") || line.starts_with("KEY")) && !textscan::isBmpUtf8(line)) {
            m_refused = true;
            return Stop::No;
        }
        if (line.starts_with("COMPLEXPREFIXES"))
            m_complexPrefixes = true;
        if (line.starts_with("CHECKCOMPOUNDCASE"))
            m_compoundCase = true;

        for (size_t k = 0; k < kStringKeywords.size(); ++k) {
            if (!line.starts_with(kStringKeywords[k]))
                continue;
            if (field(line, 1).empty() || m_strings.test(k))
                return Stop::Yes;
            m_strings.set(k);
            if (kStringKeywords[k] == "SET")
                m_utf8 = field(line, 1) == "UTF-8";
        }
        for (const Setting& setting : kSettings) {
            if (!line.starts_with(setting.keyword))
                continue;
            int index = setting.index;
            if (m_complexPrefixes && (index == kCompoundBegin || index == kCompoundEnd))
                index = kCompoundBegin + kCompoundEnd - index;
            if (field(line, 1).empty())
                return Stop::Yes;
            if (m_settings.test(size_t(index)))
                return Stop::Maybe;
            m_settings.set(size_t(index));
        }
        if (line.starts_with("COMPOUNDSYLLABLE") && field(line, 1).empty())
            return Stop::Yes;

        for (const CountedTable& table : kTables) {
            if (line.starts_with(table.keyword))
                return readCountedTable(table);
        }
        if (line.starts_with("PFX") || line.starts_with("SFX"))
            return readAffixRules(line);
        return Stop::No;
    }

    Stop readCountedTable(const CountedTable& table)
    {
        const size_t index = size_t(&table - kTables.data());
        if (m_tables.test(index))
            return Stop::Yes;
        m_tables.set(index);
        int32_t count = 0;
        HunspellLines::const_iterator entry;
        const TableHeader header = readTableHeader(m_lines, m_at, 1, table.minCount, count, entry);
        if (header != TableHeader::Read) {
            m_refused = header == TableHeader::Refuse;
            return Stop::Yes;
        }
        const auto entries = std::span(entry, size_t(count));
        if ((table.keyword == "PHONE" && !std::all_of(entries.begin(), entries.end(), isPhoneRule))
            || (table.keyword.ends_with("CONV") && std::any_of(entries.begin(), entries.end(), isEmptyConversion))
            || (table.keyword == "MAP" && std::any_of(entries.begin(), entries.end(), hasEmptyMapGroup))) {
            m_refused = true;
            return Stop::Yes;
        }
        m_at += size_t(count);
        Stop stop = Stop::No;
        for (std::string_view e : entries) {
            stop = std::max(stop, entryStop(table, e));
            if (stop == Stop::Yes)
                break;
            if (table.keyword == "CHECKCOMPOUNDPATTERN")
                m_compoundPatterns.push_back(e);
        }
        return stop;
    }

    Stop readAffixRules(std::string_view header)
    {
        int32_t count = 0;
        HunspellLines::const_iterator entry;
        const TableHeader verdict = readTableHeader(m_lines, m_at, 3, 1, count, entry);
        if (verdict != TableHeader::Read) {
            m_refused = verdict == TableHeader::Refuse;
            return Stop::Yes;
        }
        m_at += size_t(count);
        // An entry of another flag ends the reading when the flags decode differently.
        const std::string_view flag = field(header, 1);
        Stop stop = Stop::No;
        for (std::string_view e : std::span(entry, size_t(count))) {
            if (fieldCount(e) < 4)
                return Stop::Yes;
            if (field(e, 1) != flag)
                stop = Stop::Maybe;
        }
        return stop;
    }

    const HunspellLines& m_lines;
    std::vector<std::string_view>& m_droppedComments;
    const bool m_utf8File;
    size_t m_at = 0;
    bool m_refused = false;
    bool m_utf8 = false;
    bool m_complexPrefixes = false;
    bool m_compoundCase = false;
    std::vector<std::string_view> m_compoundPatterns;
    std::bitset<kStringKeywords.size()> m_strings;
    std::bitset<kSettings.size()> m_settings;
    std::bitset<kTables.size()> m_tables;
};

} // namespace

bool isSafeForAffixManager(const HunspellLines& lines, std::vector<std::string_view>& droppedComments)
{
    return AffixManagerReading(lines, droppedComments).isSafe();
}

} // namespace qorhunspell
