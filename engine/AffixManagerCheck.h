// What Hunspell's AffixMgr trusts in an affix file (see AffixManagerCheck.cpp).
#ifndef QORHUNSPELL_AFFIXMANAGERCHECK_H
#define QORHUNSPELL_AFFIXMANAGERCHECK_H

#include "HunspellLines.h"

#include <string_view>
#include <vector>

namespace qorhunspell {

// False when AffixMgr would read outside its tables, loop or recurse without end, or reserve
// memory for more entries than the file holds, on these lines. Comments that it would read as
// data and break on, and that are safe to blank, are added to droppedComments.
bool isSafeForAffixManager(const HunspellLines& lines, std::vector<std::string_view>& droppedComments);

} // namespace qorhunspell

#endif
