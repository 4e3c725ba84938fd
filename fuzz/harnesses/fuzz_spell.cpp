// The engine's spelling handle: affix and word-list bytes become a handle, which then checks,
// suggests, analyses, stems, generates and learns a few words.
//
// Input: "@@ aff", "@@ dic" (the two files), optionally "@@ key", "@@ words" (UTF-8, one per
// line) and "@@ utf16" (raw UTF-16 words, unpaired surrogates included).

#include "FuzzParts.h"
#include "FuzzText.h"
#include "qorhunspell.h"

#include <cstddef>
#include <cstdint>

namespace {

const QStringList DefaultWords = {QStringLiteral("hello"), QStringLiteral("Hello"), QStringLiteral("helo"),
                                  QStringLiteral("HELLOS"), QStringLiteral("straße"), QString()};
constexpr qsizetype MaxWords = 6;
// Suggestions are by far the slowest service (Hunspell allows itself a quarter of a second of
// CPU time per search); one word a run keeps the fuzzer fast.
constexpr qsizetype MaxSuggested = 1;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    using namespace FuzzText;
    const FuzzParts input(AData, ASize);
    const QByteArray affix = input.Part("aff");
    const QByteArray words = input.Part("dic");
    const QString key = QString::fromUtf8(input.Part("key"));
    QStringList checked = input.Lines("words", MaxWords, DefaultWords) + input.Utf16Lines("utf16", MaxWords);

    QorSpellHandle handle = HunspellInit(affix.constData(), int32_t(affix.size()), words.constData(),
                                         int32_t(words.size()), Utf16(key));
    if (!handle)
        return 0;
    for (qsizetype i = 0; i < checked.size(); ++i) {
        const QString& word = checked.at(i);
        const QString& example = checked.at((i + 1) % checked.size());
        HunspellSpell(handle, Utf16(word));
        if (i < MaxSuggested)
            FromList(HunspellSuggest(handle, Utf16(word)));
        FromList(HunspellAnalyze(handle, Utf16(word)));
        FromList(HunspellStem(handle, Utf16(word)));
        FromList(HunspellGenerate(handle, Utf16(word), Utf16(example)));
    }
    // Learning changes the handle: words added, then checked again.
    for (qsizetype i = 0; i < checked.size(); ++i) {
        const QString& word = checked.at(i);
        if (i % 2 == 0)
            HunspellAdd(handle, Utf16(word));
        else
            HunspellAddWithAffix(handle, Utf16(word), Utf16(checked.at(0)));
        HunspellSpell(handle, Utf16(word));
    }
    FuzzExpect(HunspellFree(handle) == 0, "HunspellFree answers 0");
    return 0;
}
