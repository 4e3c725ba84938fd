// The twelve exported entry points: argument checks and the C boundary around the handles.
//
// No C++ exception may cross into a C caller, so each entry point answers as for a null handle
// when something throws (in practice only an allocation that fails).
#include "qorhunspell.h"

#include "HyphenHandle.h"
#include "InputValidation.h"
#include "ResultList.h"
#include "SpellHandle.h"

#include <string_view>

using qorhunspell::HyphenHandle;
using qorhunspell::ResultList;
using qorhunspell::SpellHandle;

namespace {

std::u16string_view wordOf(const char16_t* word)
{
    return word ? std::u16string_view(word) : std::u16string_view();
}

SpellHandle* spellHandle(QorSpellHandle handle)
{
    return static_cast<SpellHandle*>(handle);
}

HyphenHandle* hyphenHandle(QorHyphHandle handle)
{
    return static_cast<HyphenHandle*>(handle);
}

template <typename Call>
char16_t** listOf(QorSpellHandle handle, Call call) noexcept
{
    try {
        if (SpellHandle* h = spellHandle(handle))
            return call(*h);
    } catch (...) {
    }
    return ResultList::sharedEmpty();
}

} // namespace

extern "C" {

QorSpellHandle HunspellInit(const void* affixData, int32_t affixSize, const void* dicData,
                            int32_t dicSize, const char16_t* key)
{
    try {
        const auto affix = qorhunspell::bufferBytes(affixData, affixSize);
        const auto words = qorhunspell::bufferBytes(dicData, dicSize);
        if (!affix || !words)
            return nullptr;
        return SpellHandle::create(*affix, *words, wordOf(key)).release();
    } catch (...) {
        return nullptr;
    }
}

int32_t HunspellFree(QorSpellHandle handle)
{
    delete spellHandle(handle);
    return 0;
}

int32_t HunspellSpell(QorSpellHandle handle, const char16_t* word)
{
    try {
        SpellHandle* h = spellHandle(handle);
        return h && h->spell(wordOf(word)) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

char16_t** HunspellSuggest(QorSpellHandle handle, const char16_t* word)
{
    return listOf(handle, [&](SpellHandle& h) { return h.suggest(wordOf(word)); });
}

char16_t** HunspellAnalyze(QorSpellHandle handle, const char16_t* word)
{
    return listOf(handle, [&](SpellHandle& h) { return h.analyze(wordOf(word)); });
}

char16_t** HunspellStem(QorSpellHandle handle, const char16_t* word)
{
    return listOf(handle, [&](SpellHandle& h) { return h.stem(wordOf(word)); });
}

char16_t** HunspellGenerate(QorSpellHandle handle, const char16_t* word, const char16_t* example)
{
    return listOf(handle, [&](SpellHandle& h) { return h.generate(wordOf(word), wordOf(example)); });
}

// Hunspell's status: 0 when the word was added. A word that never reached Hunspell (no
// handle, a character the dictionary cannot spell) gives 1, as an unknown example word does.
int32_t HunspellAdd(QorSpellHandle handle, const char16_t* word)
{
    try {
        if (SpellHandle* h = spellHandle(handle))
            return h->add(wordOf(word));
    } catch (...) {
    }
    return 1;
}

int32_t HunspellAddWithAffix(QorSpellHandle handle, const char16_t* word, const char16_t* example)
{
    try {
        if (SpellHandle* h = spellHandle(handle))
            return h->addWithAffix(wordOf(word), wordOf(example));
    } catch (...) {
    }
    return 1;
}

QorHyphHandle HyphenInit(const void* patternData, int32_t patternSize)
{
    try {
        const auto patterns = qorhunspell::bufferBytes(patternData, patternSize);
        if (!patterns)
            return nullptr;
        return HyphenHandle::create(*patterns).release();
    } catch (...) {
        return nullptr;
    }
}

int32_t HyphenFree(QorHyphHandle handle)
{
    delete hyphenHandle(handle);
    return 0;
}

THyphen* HyphenHyphenate(QorHyphHandle handle, const char16_t* word)
{
    try {
        if (HyphenHandle* h = hyphenHandle(handle))
            return h->hyphenate(wordOf(word));
    } catch (...) {
    }
    return HyphenHandle::sharedEmpty();
}

} // extern "C"
