#pragma once

// What Hunspell trusts in an affix file and a word list, checked before Hunspell reads them (see
// HunspellInputCheck.cpp and AffixManagerCheck.cpp).

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace QorHunspell {

// What the affix file tells the check of its word list.
struct TAffixFacts
{
    int32_t MorphAliases = 0; // entries of the AM table Hunspell loads; 0 without one
    // Comments Hunspell would read as data and break on, to be blanked: parts of the affix data.
    std::vector<std::string_view> DroppedComments;
};

// Nullopt when Hunspell would read outside its tables or its words, loop or recurse without end,
// or reserve memory for more entries than the file holds, on this affix data; or when the data
// is larger than any real dictionary's (see AffixLimits.h).
std::optional<TAffixFacts> CheckAffixForHunspell(std::string_view AAffix);

// False when an entry of the word list refers to a morphological alias the affix file lacks.
bool IsWordListSafeForHunspell(std::string_view AWords, const TAffixFacts& AFacts);

} // namespace QorHunspell
