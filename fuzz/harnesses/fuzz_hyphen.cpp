// The engine's hyphenation handle: pattern bytes become a handle, which hyphenates a few words;
// every field of each result is read and the standard breaks are checked against the points.
//
// Input: "@@ patterns" (the hyph_*.dic file; without markers the whole input), optionally
// "@@ words" (UTF-8, one per line) and "@@ utf16" (raw UTF-16 words).

#include "FuzzParts.h"
#include "FuzzText.h"
#include "qorhunspell.h"

#include <cstddef>
#include <cstdint>

namespace {

const QStringList DefaultWords = {QStringLiteral("hyphenation"), QStringLiteral("Schiffahrt"),
                                  QStringLiteral("SCHIFFAHRT"), QStringLiteral("a"), QStringLiteral("Ünterführung"),
                                  QString()};
constexpr qsizetype MaxWords = 8;

// Reads the whole record; for a result without non-standard breaks the word with its "=" marks
// must be the word itself with one mark at each odd point but the last.
void CheckResult(const QString& AWord, const THyphen* AResult)
{
    FuzzExpect(AResult && AResult->HyphWord && AResult->HyphPoints, "a hyphenation record with a word and points");
    const QString hyphWord = QString::fromUtf16(AResult->HyphWord);
    const qsizetype n = AWord.indexOf(QChar(0)) >= 0 ? AWord.indexOf(QChar(0)) : AWord.size();
    const QString word = AWord.left(n);
    qsizetype oddPoints = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const int32_t point = AResult->HyphPoints[i];
        FuzzExpect(point >= 0 && point <= 9, "points are digits");
        if (i + 1 < n && (point & 1))
            ++oddPoints;
    }
    if (AResult->RepData) {
        FuzzExpect(AResult->PosData && AResult->CutData, "replacement data comes with positions and lengths");
        for (qsizetype i = 0; i < n; ++i) {
            if (!AResult->RepData[i])
                continue;
            QString::fromUtf16(AResult->RepData[i]);
            const qsizetype first = i - AResult->PosData[i] + 1;
            FuzzExpect(first >= 0 && AResult->CutData[i] >= 0 && first + AResult->CutData[i] <= n,
                       "a replacement replaces units of the word");
        }
        return;
    }
    FuzzExpect(!AResult->PosData && !AResult->CutData, "no positions without replacements");
    if (word.contains(u'='))
        return;
    FuzzExpect(QString(hyphWord).remove(u'=') == word, "the hyphenated word is the word with break marks");
    FuzzExpect(hyphWord.count(u'=') == oddPoints, "one break mark per odd point");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    using namespace FuzzText;
    const FuzzParts input(AData, ASize);
    const QByteArray patterns = input.HasMarkers() ? input.Part("patterns") : input.Part("");
    const QStringList words = input.Lines("words", MaxWords, DefaultWords) + input.Utf16Lines("utf16", MaxWords);

    QorHyphHandle handle = HyphenInit(patterns.constData(), int32_t(patterns.size()));
    if (!handle)
        return 0;
    for (const QString& word : words)
        CheckResult(word, HyphenHyphenate(handle, Utf16(word)));
    FuzzExpect(HyphenFree(handle) == 0, "HyphenFree answers 0");
    return 0;
}
