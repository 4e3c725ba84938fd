// One hyphenation dictionary loaded into Hyphen, with the THyphen record its calls fill.
#ifndef QORHUNSPELL_HYPHENHANDLE_H
#define QORHUNSPELL_HYPHENHANDLE_H

#include "Charset.h"
#include "qorhunspell.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct _HyphenDict;

namespace qorhunspell {

class HyphenHandle
{
public:
    // Nullptr when the data is not a pattern file, or holds what Hyphen would break on (see
    // InputValidation.h and HyphenInputCheck.h).
    static std::unique_ptr<HyphenHandle> create(std::string_view patterns);
    // The patterns as they are, without create's checks: for data that passed them, and for
    // tests of what Hyphen does to the handle's own buffers. Nullptr for a charset the engine
    // cannot convert.
    static std::unique_ptr<HyphenHandle> load(std::string_view patterns);
    ~HyphenHandle();

    THyphen* hyphenate(std::u16string_view word);

    // The record for a word that cannot be hyphenated without a handle: empty HyphWord.
    static THyphen* sharedEmpty();

private:
    struct DictDeleter
    {
        void operator()(_HyphenDict* dict) const;
    };
    struct Replacement
    {
        size_t breakChar;    // the character after which Hyphen breaks
        size_t firstChar;    // the first character it replaces
        size_t charCount;    // how many it replaces
        size_t textOffset;   // the replacement in m_repText
    };

    HyphenHandle(_HyphenDict* dict, Charset charset);

    // Hyphen's point (0-9) after a character of the word.
    int pointAfter(size_t character) const;
    bool splitWord(std::u16string_view word);
    bool runHyphen();
    void buildPoints(std::u16string_view word);
    void buildHyphWord(std::u16string_view word);
    void buildReplacementData(std::u16string_view word);
    void appendReplacement(std::u16string_view replacement, std::u16string_view replaced);

    std::unique_ptr<_HyphenDict, DictDeleter> m_dict;
    Charset m_charset;

    // Per call, reused: the word split into characters (UTF-16 offset of each, and one past the
    // end), lower-cased for the patterns, in the dictionary's bytes, and Hyphen's answer.
    std::vector<uint32_t> m_charStart;
    std::u16string m_lower;
    std::string m_encoded;
    std::vector<char> m_bytes;
    std::vector<char> m_hyphens;
    std::vector<char*> m_rep;
    std::vector<int> m_pos;
    std::vector<int> m_cut;
    std::vector<Replacement> m_replacements;

    // The result, valid until the next call.
    std::vector<char16_t> m_hyphWord;
    std::vector<size_t> m_outputStart;
    std::vector<int32_t> m_points;
    std::vector<char16_t> m_repText;
    std::vector<char16_t*> m_repData;
    std::vector<int32_t> m_posData;
    std::vector<int32_t> m_cutData;
    THyphen m_result{};
};

} // namespace qorhunspell

#endif
