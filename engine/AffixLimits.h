#pragma once

// Upper bounds on the sizes in an affix file, well above those of every real dictionary (the
// measured maxima are in docs/engine.md). Hunspell's time per word grows with them: a long KEY or
// TRY line multiplies the candidates of every suggestion, and every affix rule whose affix could
// end (or start) a word is tried on each word checked.

#include "HunspellLines.h"

#include <cstddef>

namespace QorHunspell {

namespace affixlimits {

constexpr size_t LineBytes = 16384;            // any line
constexpr size_t KeyBytes = 1024;              // the value of KEY
constexpr size_t TryBytes = 1024;              // the value of TRY
constexpr size_t CompoundPatternBytes = 64;    // each pattern of CHECKCOMPOUNDPATTERN, without its flag
constexpr size_t AffixRuleLines = 400000;      // PFX and SFX lines together, headers included
constexpr size_t SameAffixRuleLines = 1500;    // PFX (or SFX) lines with the same affix
constexpr size_t TableLines = 100000;          // lines of each other table (REP, MAP, AF, ...)
constexpr size_t CompoundTableLines = 1000;    // COMPOUNDRULE, CHECKCOMPOUNDPATTERN: tried on every split

} // namespace affixlimits

// False when a line or a table of the affix file is larger than these bounds allow.
bool IsWithinAffixLimits(const THunspellLines& ALines);

} // namespace QorHunspell
