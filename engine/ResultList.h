// The list result of a spelling handle: UTF-16 strings and the null-ended array that points to
// them, kept until the handle's next call.
#ifndef QORHUNSPELL_RESULTLIST_H
#define QORHUNSPELL_RESULTLIST_H

#include <string>
#include <vector>

namespace qorhunspell {

class Charset;

class ResultList
{
public:
    // Replaces the list with items converted from the dictionary's charset. The storage only
    // grows, so a handle stops allocating once it has seen its longest list.
    char16_t** assign(const std::vector<std::string>& items, Charset& charset);
    char16_t** clear();

    // A list with no entries that needs no handle.
    static char16_t** sharedEmpty();

private:
    std::vector<char16_t> m_text;
    std::vector<size_t> m_offsets;
    std::vector<char16_t*> m_entries;
};

} // namespace qorhunspell

#endif
