#pragma once

// One spelling dictionary loaded into Hunspell, with the buffers its calls reuse.

#include "TCharset.h"
#include "TResultList.h"

#include <memory>
#include <string>
#include <string_view>

class Hunspell;

namespace QorHunspell {

class TSpellHandle
{
public:
    // Nullptr when the data is not a dictionary (see InputValidation.h).
    static std::unique_ptr<TSpellHandle> Create(std::string_view AAffix, std::string_view AWords,
                                                std::u16string_view AKey);
    ~TSpellHandle();

    bool Spell(std::u16string_view AWord);
    char16_t** Suggest(std::u16string_view AWord);
    char16_t** Analyze(std::u16string_view AWord);
    char16_t** Stem(std::u16string_view AWord);
    char16_t** Generate(std::u16string_view AWord, std::u16string_view AExample);
    int Add(std::u16string_view AWord);
    int AddWithAffix(std::u16string_view AWord, std::u16string_view AExample);

private:
    // Hunspell counts its users of one process-wide character table (csutil's utf_tbl) without
    // a lock; handles are made and freed in any thread, so making and freeing take turns.
    struct TLockedDelete
    {
        void operator()(Hunspell* AHunspell) const;
    };
    using THunspellPtr = std::unique_ptr<Hunspell, TLockedDelete>;

    TSpellHandle(THunspellPtr AHunspell, TCharset ACharset);

    // The word in the dictionary's bytes, in the given reused buffer; nullptr when the
    // dictionary cannot spell one of its characters.
    const std::string* Encode(std::u16string_view AWord, std::string& ABuffer);

    THunspellPtr FHunspell;
    TCharset FCharset;
    std::string FWord;
    std::string FExample;
    TResultList FList;
};

} // namespace QorHunspell
