#pragma once

// The list result of a spelling handle: UTF-16 strings and the null-ended array that points to
// them, kept until the handle's next call.

#include <string>
#include <vector>

namespace QorHunspell {

class TCharset;

class TResultList
{
public:
    // Replaces the list with items converted from the dictionary's charset. The storage only
    // grows, so a handle stops allocating once it has seen its longest list.
    char16_t** Assign(const std::vector<std::string>& AItems, TCharset& ACharset);
    char16_t** Clear();

    // A list with no entries that needs no handle.
    static char16_t** SharedEmpty();

private:
    std::vector<char16_t> FText;
    std::vector<size_t> FOffsets;
    std::vector<char16_t*> FEntries;
};

} // namespace QorHunspell
