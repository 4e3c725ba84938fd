#pragma once

// One hyphenation dictionary loaded into Hyphen, with the THyphen record its calls fill.

#include "TCharset.h"
#include "qorhunspell.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct _HyphenDict;

namespace QorHunspell {

class THyphenHandle
{
public:
    // Nullptr when the data is not a pattern file, or holds what Hyphen would break on (see
    // InputValidation.h and HyphenInputCheck.h).
    static std::unique_ptr<THyphenHandle> Create(std::string_view APatterns);
    // The patterns as they are, without Create's checks: for data that passed them, and for
    // tests of what Hyphen does to the handle's own buffers. Nullptr for a charset the engine
    // cannot convert.
    static std::unique_ptr<THyphenHandle> Load(std::string_view APatterns);
    ~THyphenHandle();

    THyphen* Hyphenate(std::u16string_view AWord);

    // The record for a word that cannot be hyphenated without a handle: empty HyphWord.
    static THyphen* SharedEmpty();

private:
    struct TDictDeleter
    {
        void operator()(_HyphenDict* ADict) const;
    };
    struct TReplacement
    {
        size_t BreakChar;    // the character after which Hyphen breaks
        size_t FirstChar;    // the first character it replaces
        size_t CharCount;    // how many it replaces
        size_t TextOffset;   // the replacement in FRepText
    };

    THyphenHandle(_HyphenDict* ADict, TCharset ACharset);

    // Hyphen's point (0-9) after a character of the word.
    int PointAfter(size_t ACharacter) const;
    bool SplitWord(std::u16string_view AWord);
    bool RunHyphen();
    void BuildPoints(std::u16string_view AWord);
    void BuildHyphWord(std::u16string_view AWord);
    void BuildReplacementData(std::u16string_view AWord);
    void AppendReplacement(std::u16string_view AReplacement, std::u16string_view AReplaced);

    std::unique_ptr<_HyphenDict, TDictDeleter> FDict;
    TCharset FCharset;

    // Per call, reused: the word split into characters (UTF-16 offset of each, and one past the
    // end), lower-cased for the patterns, in the dictionary's bytes, and Hyphen's answer.
    std::vector<uint32_t> FCharStart;
    std::u16string FLower;
    std::string FEncoded;
    std::vector<char> FBytes;
    std::vector<char> FHyphens;
    std::vector<char*> FRep;
    std::vector<int> FPos;
    std::vector<int> FCut;
    std::vector<TReplacement> FReplacements;

    // The result, valid until the next call.
    std::vector<char16_t> FHyphWord;
    std::vector<size_t> FOutputStart;
    std::vector<int32_t> FPoints;
    std::vector<char16_t> FRepText;
    std::vector<char16_t*> FRepData;
    std::vector<int32_t> FPosData;
    std::vector<int32_t> FCutData;
    THyphen FResult{};
};

} // namespace QorHunspell
