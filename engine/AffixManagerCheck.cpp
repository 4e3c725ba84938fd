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

namespace QorHunspell {

namespace {

enum class TStop { No, Maybe, Yes };

// Settings given as a string: a missing value or a second definition ends the reading.
constexpr std::array<std::string_view, 7> KStringKeywords = {"KEY",       "TRY",    "SET", "SYLLABLENUM",
                                                             "WORDCHARS", "IGNORE", "LANG"};

// Settings given as a flag or a number: a missing value ends the reading, a second definition
// ends it unless the first decoded to none. PSEUDOROOT is the old name of NEEDAFFIX; with
// COMPLEXPREFIXES, COMPOUNDBEGIN and COMPOUNDEND set each other's setting.
struct TSetting
{
    std::string_view Keyword;
    int Index;
};
constexpr int KCompoundBegin = 1;
constexpr int KCompoundEnd = 3;
constexpr std::array<TSetting, 24> KSettings = {{{"COMPOUNDFLAG", 0},      {"COMPOUNDBEGIN", KCompoundBegin},
                                                {"COMPOUNDMIDDLE", 2},    {"COMPOUNDEND", KCompoundEnd},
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

struct TCountedTable
{
    std::string_view Keyword;
    int32_t MinCount;
    int FieldsPerEntry; // below this many fields an entry ends the reading
};
constexpr std::array<TCountedTable, 7> KTables = {{{"ICONV", 1, 3},
                                                  {"OCONV", 1, 3},
                                                  {"PHONE", 1, 3},
                                                  {"CHECKCOMPOUNDPATTERN", 1, 0},
                                                  {"COMPOUNDRULE", 1, 2},
                                                  {"MAP", 1, 2},
                                                  {"BREAK", 0, 2}}};

int FieldCount(std::string_view ALine)
{
    int count = 0;
    while (!TextScan::NextField(ALine).empty())
        ++count;
    return count;
}

// Where an entry of a counted table ends the reading.
TStop EntryStop(const TCountedTable& ATable, std::string_view AEntry)
{
    const std::string_view first = Field(AEntry, 0);
    if (!first.empty() && !first.starts_with(ATable.Keyword))
        return TStop::Yes;
    if (FieldCount(AEntry) < ATable.FieldsPerEntry)
        return TStop::Yes;
    // Two-character flags leave nothing of a shorter rule; parentheses group them.
    const std::string_view rule = Field(AEntry, 1);
    if (ATable.Keyword == "COMPOUNDRULE" && (rule.size() < 2 || rule.find('(') != std::string_view::npos))
        return TStop::Maybe;
    return TStop::No;
}

bool IsPhoneRule(std::string_view AEntry)
{
    return Field(AEntry, 0).starts_with("PHONE") && !Field(AEntry, 2).empty();
}

// MAP groups are single characters or parenthesised strings; "()" is an empty one, which the
// suggestions match without advancing, recursing until the stack runs out. A "(" without a ")"
// after it is a character.
bool HasEmptyMapGroup(std::string_view AEntry)
{
    const std::string_view groups = Field(AEntry, 1);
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

bool IsEmptyConversion(std::string_view AEntry)
{
    const std::string_view pattern = Field(AEntry, 1);
    return pattern == "_" || pattern == "__";
}

class TAffixManagerReading
{
public:
    TAffixManagerReading(const THunspellLines& ALines, std::vector<std::string_view>& ADroppedComments)
        : FLines(ALines)
        , FDroppedComments(ADroppedComments)
        , FUtf8File(std::any_of(ALines.begin(), ALines.end(), [](std::string_view ALine) {
            return ALine.starts_with("SET") && Field(ALine, 1) == "UTF-8";
        }))
    {
    }

    bool IsSafe()
    {
        for (FAt = 0; FAt < FLines.size(); ++FAt) {
            const TStop stop = ReadLine(FLines[FAt]);
            if (FRefused)
                return false;
            if (stop != TStop::No && !IsSafeToStop())
                return false;
            if (stop == TStop::Yes)
                break;
        }
        return std::all_of(FCompoundPatterns.begin(), FCompoundPatterns.end(),
                           [this](std::string_view AEntry) { return IsSafeCompoundPattern(AEntry); });
    }

private:
    // With a replacement (third field), Hunspell goes on behind the first pattern in the original
    // word, where the replacement stands: a replacement shorter than the pattern leaves it
    // reading beyond the end of a word that ends with it. Dictionaries write comments after
    // their patterns (nl: "CHECKCOMPOUNDPATTERN man /Xc   # ..."), which Hunspell 1.7.1 takes
    // for a replacement "#"; such a comment is blanked, a real replacement refused.
    bool IsSafeCompoundPattern(std::string_view AEntry)
    {
        const std::string_view first = Field(AEntry, 1);
        const std::string_view replacement = Field(AEntry, 3);
        if (replacement.empty() || first.substr(0, first.find('/')).size() <= replacement.size())
            return true;
        if (!replacement.starts_with('#'))
            return false;
        const size_t start = size_t(replacement.data() - AEntry.data());
        FDroppedComments.push_back(AEntry.substr(start));
        return true;
    }

    // Stopping is safe unless the compound case check of a one-byte file is on.
    bool IsSafeToStop() const { return !(FCompoundCase && !FUtf8); }

    TStop ReadLine(std::string_view ALine)
    {
        if (FUtf8File && (ALine.starts_with("TRY") || ALine.starts_with("KEY")) && !TextScan::IsBmpUtf8(ALine)) {
            FRefused = true;
            return TStop::No;
        }
        if (ALine.starts_with("COMPLEXPREFIXES"))
            FComplexPrefixes = true;
        if (ALine.starts_with("CHECKCOMPOUNDCASE"))
            FCompoundCase = true;

        for (size_t k = 0; k < KStringKeywords.size(); ++k) {
            if (!ALine.starts_with(KStringKeywords[k]))
                continue;
            if (Field(ALine, 1).empty() || FStrings.test(k))
                return TStop::Yes;
            FStrings.set(k);
            if (KStringKeywords[k] == "SET")
                FUtf8 = Field(ALine, 1) == "UTF-8";
        }
        for (const TSetting& setting : KSettings) {
            if (!ALine.starts_with(setting.Keyword))
                continue;
            int index = setting.Index;
            if (FComplexPrefixes && (index == KCompoundBegin || index == KCompoundEnd))
                index = KCompoundBegin + KCompoundEnd - index;
            if (Field(ALine, 1).empty())
                return TStop::Yes;
            if (FSettings.test(size_t(index)))
                return TStop::Maybe;
            FSettings.set(size_t(index));
        }
        if (ALine.starts_with("COMPOUNDSYLLABLE") && Field(ALine, 1).empty())
            return TStop::Yes;

        for (const TCountedTable& table : KTables) {
            if (ALine.starts_with(table.Keyword))
                return ReadCountedTable(table);
        }
        if (ALine.starts_with("PFX") || ALine.starts_with("SFX"))
            return ReadAffixRules(ALine);
        return TStop::No;
    }

    TStop ReadCountedTable(const TCountedTable& ATable)
    {
        const size_t index = size_t(&ATable - KTables.data());
        if (FTables.test(index))
            return TStop::Yes;
        FTables.set(index);
        int32_t count = 0;
        THunspellLines::const_iterator entry;
        const TTableHeader header = ReadTableHeader(FLines, FAt, 1, ATable.MinCount, count, entry);
        if (header != TTableHeader::Read) {
            FRefused = header == TTableHeader::Refuse;
            return TStop::Yes;
        }
        const auto entries = std::span(entry, size_t(count));
        if ((ATable.Keyword == "PHONE" && !std::all_of(entries.begin(), entries.end(), IsPhoneRule))
            || (ATable.Keyword.ends_with("CONV") && std::any_of(entries.begin(), entries.end(), IsEmptyConversion))
            || (ATable.Keyword == "MAP" && std::any_of(entries.begin(), entries.end(), HasEmptyMapGroup))) {
            FRefused = true;
            return TStop::Yes;
        }
        FAt += size_t(count);
        TStop stop = TStop::No;
        for (std::string_view e : entries) {
            stop = std::max(stop, EntryStop(ATable, e));
            if (stop == TStop::Yes)
                break;
            if (ATable.Keyword == "CHECKCOMPOUNDPATTERN")
                FCompoundPatterns.push_back(e);
        }
        return stop;
    }

    TStop ReadAffixRules(std::string_view AHeader)
    {
        int32_t count = 0;
        THunspellLines::const_iterator entry;
        const TTableHeader verdict = ReadTableHeader(FLines, FAt, 3, 1, count, entry);
        if (verdict != TTableHeader::Read) {
            FRefused = verdict == TTableHeader::Refuse;
            return TStop::Yes;
        }
        FAt += size_t(count);
        // An entry of another flag ends the reading when the flags decode differently.
        const std::string_view flag = Field(AHeader, 1);
        TStop stop = TStop::No;
        for (std::string_view e : std::span(entry, size_t(count))) {
            if (FieldCount(e) < 4)
                return TStop::Yes;
            if (Field(e, 1) != flag)
                stop = TStop::Maybe;
        }
        return stop;
    }

    const THunspellLines& FLines;
    std::vector<std::string_view>& FDroppedComments;
    const bool FUtf8File;
    size_t FAt = 0;
    bool FRefused = false;
    bool FUtf8 = false;
    bool FComplexPrefixes = false;
    bool FCompoundCase = false;
    std::vector<std::string_view> FCompoundPatterns;
    std::bitset<KStringKeywords.size()> FStrings;
    std::bitset<KSettings.size()> FSettings;
    std::bitset<KTables.size()> FTables;
};

} // namespace

bool IsSafeForAffixManager(const THunspellLines& ALines, std::vector<std::string_view>& ADroppedComments)
{
    return TAffixManagerReading(ALines, ADroppedComments).IsSafe();
}

} // namespace QorHunspell
