// What Hunspell trusts in an affix file and a word list, checked before Hunspell reads them (see
// HunspellInputCheck.cpp and AffixManagerCheck.cpp).
#ifndef QORHUNSPELL_HUNSPELLINPUTCHECK_H
#define QORHUNSPELL_HUNSPELLINPUTCHECK_H

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace qorhunspell {

// What the affix file tells the check of its word list.
struct AffixFacts
{
    int32_t morphAliases = 0; // entries of the AM table Hunspell loads; 0 without one
    // Comments Hunspell would read as data and break on, to be blanked: parts of the affix data.
    std::vector<std::string_view> droppedComments;
};

// Nullopt when Hunspell would read outside its tables or its words, loop or recurse without end,
// or reserve memory for more entries than the file holds, on this affix data; or when the data
// is larger than any real dictionary's (see AffixLimits.h).
std::optional<AffixFacts> checkAffixForHunspell(std::string_view affix);

// False when an entry of the word list refers to a morphological alias the affix file lacks.
bool isWordListSafeForHunspell(std::string_view words, const AffixFacts& facts);

} // namespace qorhunspell

#endif
