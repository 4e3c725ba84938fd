// One spelling dictionary loaded into Hunspell, with the buffers its calls reuse.
#ifndef QORHUNSPELL_SPELLHANDLE_H
#define QORHUNSPELL_SPELLHANDLE_H

#include "Charset.h"
#include "ResultList.h"

#include <memory>
#include <string>
#include <string_view>

class Hunspell;

namespace qorhunspell {

class SpellHandle
{
public:
    // Nullptr when the data is not a dictionary (see InputValidation.h).
    static std::unique_ptr<SpellHandle> create(std::string_view affix, std::string_view words,
                                               std::u16string_view key);
    ~SpellHandle();

    bool spell(std::u16string_view word);
    char16_t** suggest(std::u16string_view word);
    char16_t** analyze(std::u16string_view word);
    char16_t** stem(std::u16string_view word);
    char16_t** generate(std::u16string_view word, std::u16string_view example);
    int add(std::u16string_view word);
    int addWithAffix(std::u16string_view word, std::u16string_view example);

private:
    // Hunspell counts its users of one process-wide character table (csutil's utf_tbl) without
    // a lock; handles are made and freed in any thread, so making and freeing take turns.
    struct LockedDelete
    {
        void operator()(Hunspell* hunspell) const;
    };
    using HunspellPtr = std::unique_ptr<Hunspell, LockedDelete>;

    SpellHandle(HunspellPtr hunspell, Charset charset);

    // The word in the dictionary's bytes, in the given reused buffer; nullptr when the
    // dictionary cannot spell one of its characters.
    const std::string* encode(std::u16string_view word, std::string& buffer);

    HunspellPtr m_hunspell;
    Charset m_charset;
    std::string m_word;
    std::string m_example;
    ResultList m_list;
};

} // namespace qorhunspell

#endif
