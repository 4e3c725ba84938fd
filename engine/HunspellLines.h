// An affix file's lines as Hunspell reads them, and the tables among them.
#ifndef QORHUNSPELL_HUNSPELLLINES_H
#define QORHUNSPELL_HUNSPELLLINES_H

#include <cstdint>
#include <string_view>
#include <vector>

namespace qorhunspell {

using HunspellLines = std::vector<std::string_view>;

// The lines as std::getline and Hunspell's mychomp give them (one line end and a carriage
// return before it removed), without the byte order mark of the first.
HunspellLines hunspellLines(std::string_view bytes);

// mychomp on a line without its '\n'.
std::string_view chomped(std::string_view line);

// The index-th blank-separated field of a line; empty when it has fewer.
std::string_view field(std::string_view line, int index);

// How Hunspell reads a table header: it reads its entries, gives up the rest of the file (a
// missing count or one below the least it takes), or - for the checks - the header is refused,
// because Hunspell would reserve room for more entries than lines follow.
enum class TableHeader { Read, GiveUp, Refuse };

// The header at lines[at] with its count in field countField. count and the first entry are
// set in every case.
TableHeader readTableHeader(const HunspellLines& lines, size_t at, int countField, int32_t minCount,
                            int32_t& count, HunspellLines::const_iterator& firstEntry);

} // namespace qorhunspell

#endif
