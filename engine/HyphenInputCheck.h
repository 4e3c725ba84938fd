#pragma once

// What Hyphen trusts in a pattern file, checked before Hyphen reads it (see HyphenInputCheck.cpp).

#include <string_view>

namespace QorHunspell {

// False when Hyphen would write outside its buffers, or loop without end, on these patterns.
// The bytes are the ones Hyphen will read, with their final line end; the first line is a
// charset name of at most 17 characters.
bool IsSafeForHyphen(std::string_view APatterns);

} // namespace QorHunspell
