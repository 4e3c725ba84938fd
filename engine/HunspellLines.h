#pragma once

// An affix file's lines as Hunspell reads them, and the tables among them.

#include <cstdint>
#include <string_view>
#include <vector>

namespace QorHunspell {

using THunspellLines = std::vector<std::string_view>;

// The lines as std::getline and Hunspell's mychomp give them (one line end and a carriage
// return before it removed), without the byte order mark of the first.
THunspellLines HunspellLines(std::string_view ABytes);

// mychomp on a line without its '\n'.
std::string_view Chomped(std::string_view ALine);

// The AIndex-th blank-separated field of a line; empty when it has fewer.
std::string_view Field(std::string_view ALine, int AIndex);

// How Hunspell reads a table header: it reads its entries, gives up the rest of the file (a
// missing count or one below the least it takes), or - for the checks - the header is refused,
// because Hunspell would reserve room for more entries than lines follow.
enum class TTableHeader { Read, GiveUp, Refuse };

// The header at ALines[AAt] with its count in field ACountField. ACount and AFirstEntry are
// set in every case.
TTableHeader ReadTableHeader(const THunspellLines& ALines, size_t AAt, int ACountField, int32_t AMinCount,
                             int32_t& ACount, THunspellLines::const_iterator& AFirstEntry);

} // namespace QorHunspell
