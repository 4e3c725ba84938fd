#pragma once

// Checks that dictionary buffers are what they claim to be before the engines see them.
//
// Hunspell and Hyphen read anything without complaint and answer with an empty dictionary that
// rejects every word; data that is plainly not a dictionary is therefore refused here, so that
// the caller gets no handle instead of a handle that silently fails. Both also trust parts of
// their data to index their own tables and buffers; those are checked by HunspellInputCheck and
// HyphenInputCheck.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace QorHunspell {

// The bytes of a caller's buffer; nullopt for a negative size or a null pointer with a
// positive size. A size of 0 gives empty bytes whatever the pointer.
std::optional<std::string_view> BufferBytes(const void* AData, int32_t ASize);

// Text as dictionaries are: no NUL and no control bytes other than line and page layout.
bool IsText(std::string_view ABytes);

// An affix file: text whose first line that is neither blank nor a comment starts with a
// keyword (upper-case letters, digits, '_'). Empty data is an affix file without rules.
bool LooksLikeAffixData(std::string_view ABytes);

// A word list: no NUL, and a first line that starts with the word count (blanks and further
// text may follow it), at least 1 and at most the size of the data (every entry takes a byte).
bool LooksLikeWordListData(std::string_view ABytes);

// A pattern file: text whose first line could be a charset name (see TCharset.h for the names
// the engine knows). What Hyphen trusts in the lines after it is checked by IsSafeForHyphen.
bool LooksLikePatternData(std::string_view ABytes);

// When an affix file and a word list look like a dictionary and hold nothing Hunspell would
// break on (see HunspellInputCheck.h), the affix bytes Hunspell is to read: the file's, with
// the comments blanked that Hunspell would take for data and break on. Else nullopt.
std::optional<std::string> AffixForHunspell(std::string_view AAffix, std::string_view AWords);

// The first line without its line end.
std::string_view FirstLine(std::string_view ABytes);

} // namespace QorHunspell
