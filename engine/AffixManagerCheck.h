#pragma once

// What Hunspell's AffixMgr trusts in an affix file (see AffixManagerCheck.cpp).

#include "HunspellLines.h"

#include <string_view>
#include <vector>

namespace QorHunspell {

// False when AffixMgr would read outside its tables, loop or recurse without end, or reserve
// memory for more entries than the file holds, on these lines. Comments that it would read as
// data and break on, and that are safe to blank, are added to droppedComments.
bool IsSafeForAffixManager(const THunspellLines& ALines, std::vector<std::string_view>& ADroppedComments);

} // namespace QorHunspell
