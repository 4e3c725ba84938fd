// What Hunspell's AffixMgr trusts in an affix file (see AffixManagerCheck.cpp).
#ifndef QORHUNSPELL_AFFIXMANAGERCHECK_H
#define QORHUNSPELL_AFFIXMANAGERCHECK_H

#include "HunspellLines.h"

namespace qorhunspell {

// False when AffixMgr would read outside its tables, loop without end, or reserve memory for
// more entries than the file holds, on these lines.
bool isSafeForAffixManager(const HunspellLines& lines);

} // namespace qorhunspell

#endif
