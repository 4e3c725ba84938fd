// The twelve exported entry points: argument checks and the C boundary around the handles.
//
// No C++ exception may cross into a C caller, so each entry point answers as for a null handle
// when something throws (in practice only an allocation that fails).
#include "qorhunspell.h"

#include "THyphenHandle.h"
#include "InputValidation.h"
#include "TResultList.h"
#include "TSpellHandle.h"

#include <string_view>

using QorHunspell::THyphenHandle;
using QorHunspell::TResultList;
using QorHunspell::TSpellHandle;

namespace {

std::u16string_view WordOf(const char16_t* AWord)
{
    return AWord ? std::u16string_view(AWord) : std::u16string_view();
}

TSpellHandle* SpellHandleOf(QorSpellHandle AHandle)
{
    return static_cast<TSpellHandle*>(AHandle);
}

THyphenHandle* HyphenHandleOf(QorHyphHandle AHandle)
{
    return static_cast<THyphenHandle*>(AHandle);
}

template <typename TCall>
char16_t** ListOf(QorSpellHandle AHandle, TCall ACall) noexcept
{
    try {
        if (TSpellHandle* h = SpellHandleOf(AHandle))
            return ACall(*h);
    } catch (...) {
    }
    return TResultList::SharedEmpty();
}

} // namespace

extern "C" {

QorSpellHandle HunspellInit(const void* AAffixData, int32_t AAffixSize, const void* ADicData,
                            int32_t ADicSize, const char16_t* AKey)
{
    try {
        const auto affix = QorHunspell::BufferBytes(AAffixData, AAffixSize);
        const auto words = QorHunspell::BufferBytes(ADicData, ADicSize);
        if (!affix || !words)
            return nullptr;
        return TSpellHandle::Create(*affix, *words, WordOf(AKey)).release();
    } catch (...) {
        return nullptr;
    }
}

int32_t HunspellFree(QorSpellHandle AHandle)
{
    delete SpellHandleOf(AHandle);
    return 0;
}

int32_t HunspellSpell(QorSpellHandle AHandle, const char16_t* AWord)
{
    try {
        TSpellHandle* h = SpellHandleOf(AHandle);
        return h && h->Spell(WordOf(AWord)) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

char16_t** HunspellSuggest(QorSpellHandle AHandle, const char16_t* AWord)
{
    return ListOf(AHandle, [&](TSpellHandle& ASpell) { return ASpell.Suggest(WordOf(AWord)); });
}

char16_t** HunspellAnalyze(QorSpellHandle AHandle, const char16_t* AWord)
{
    return ListOf(AHandle, [&](TSpellHandle& ASpell) { return ASpell.Analyze(WordOf(AWord)); });
}

char16_t** HunspellStem(QorSpellHandle AHandle, const char16_t* AWord)
{
    return ListOf(AHandle, [&](TSpellHandle& ASpell) { return ASpell.Stem(WordOf(AWord)); });
}

char16_t** HunspellGenerate(QorSpellHandle AHandle, const char16_t* AWord, const char16_t* AExample)
{
    return ListOf(AHandle, [&](TSpellHandle& ASpell) { return ASpell.Generate(WordOf(AWord), WordOf(AExample)); });
}

// Hunspell's status: 0 when the word was added. A word that never reached Hunspell (no
// handle, a character the dictionary cannot spell) gives 1, as an unknown example word does.
int32_t HunspellAdd(QorSpellHandle AHandle, const char16_t* AWord)
{
    try {
        if (TSpellHandle* h = SpellHandleOf(AHandle))
            return h->Add(WordOf(AWord));
    } catch (...) {
    }
    return 1;
}

int32_t HunspellAddWithAffix(QorSpellHandle AHandle, const char16_t* AWord, const char16_t* AExample)
{
    try {
        if (TSpellHandle* h = SpellHandleOf(AHandle))
            return h->AddWithAffix(WordOf(AWord), WordOf(AExample));
    } catch (...) {
    }
    return 1;
}

QorHyphHandle HyphenInit(const void* APatternData, int32_t APatternSize)
{
    try {
        const auto patterns = QorHunspell::BufferBytes(APatternData, APatternSize);
        if (!patterns)
            return nullptr;
        return THyphenHandle::Create(*patterns).release();
    } catch (...) {
        return nullptr;
    }
}

int32_t HyphenFree(QorHyphHandle AHandle)
{
    delete HyphenHandleOf(AHandle);
    return 0;
}

THyphen* HyphenHyphenate(QorHyphHandle AHandle, const char16_t* AWord)
{
    try {
        if (THyphenHandle* h = HyphenHandleOf(AHandle))
            return h->Hyphenate(WordOf(AWord));
    } catch (...) {
    }
    return THyphenHandle::SharedEmpty();
}

} // extern "C"
