// One affix directive at a time, over a fixed compounding dictionary: the fuzzer mutates the
// keyword and the one-line values of its table (MAP groups, KEY and TRY lines, compound
// patterns, REP and conversion pairs, affix rules), where a whole-file mutation seldom lands.
// Each handle that opens checks and suggests a few words, a longer one among them, so that values
// that make Hunspell crash, recurse or spin show up as crashes and timeouts.
//
// Input: the first line is the keyword, every further line (at most MaxValues) one value.
// KEY, TRY, WORDCHARS and IGNORE take their first value as the setting; PFX and SFX make a rule
// of flag A from each value ("0 s ."); every other keyword makes a counted table of its values.

#include "FuzzParts.h"
#include "FuzzText.h"
#include "qorhunspell.h"

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>

namespace {

constexpr qsizetype MaxValues = 8;
const QByteArray Head("SET UTF-8\nCOMPOUNDFLAG X\nCOMPOUNDMIN 1\n");
const QByteArray Words("5\nfoo/XA\nbar/XA\nhello/A\nworld\nHaus\n");
const QStringList Checked = {QStringLiteral("helo"), QStringLiteral("foobar"), QStringLiteral("fuhs"),
                             QStringLiteral("f\u00f6obar"), QStringLiteral("abcdefghijkl").repeated(2)};
// Suggestions are where the tables are read; two words keep a run quick.
constexpr qsizetype MaxSuggested = 2;

QByteArray Affix(const QByteArray& AKeyword, const QList<QByteArray>& AValues)
{
    QByteArray affix = Head;
    if (AKeyword == "KEY" || AKeyword == "TRY" || AKeyword == "WORDCHARS" || AKeyword == "IGNORE") {
        affix += AKeyword + ' ' + AValues.value(0) + '\n';
    } else if (AKeyword == "PFX" || AKeyword == "SFX") {
        affix += AKeyword + " A Y " + QByteArray::number(AValues.size()) + '\n';
        for (const QByteArray& value : AValues)
            affix += AKeyword + " A " + value + '\n';
    } else {
        affix += AKeyword + ' ' + QByteArray::number(AValues.size()) + '\n';
        for (const QByteArray& value : AValues)
            affix += AKeyword + ' ' + value + '\n';
    }
    return affix;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    using namespace FuzzText;
    QList<QByteArray> lines = QByteArray(reinterpret_cast<const char*>(AData), qsizetype(ASize)).split('\n');
    const QByteArray keyword = lines.takeFirst().trimmed();
    if (keyword.isEmpty() || lines.isEmpty())
        return 0;
    if (lines.size() > MaxValues)
        lines.resize(MaxValues);
    const QByteArray affix = Affix(keyword, lines);

    QorSpellHandle handle = HunspellInit(affix.constData(), int32_t(affix.size()), Words.constData(),
                                         int32_t(Words.size()), u"");
    if (!handle)
        return 0;
    for (qsizetype i = 0; i < Checked.size(); ++i) {
        HunspellSpell(handle, Utf16(Checked.at(i)));
        if (i < MaxSuggested || i == Checked.size() - 1)
            FromList(HunspellSuggest(handle, Utf16(Checked.at(i))));
    }
    FuzzExpect(HunspellFree(handle) == 0, "HunspellFree answers 0");
    return 0;
}
