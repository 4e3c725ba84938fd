/*
 * Turns the splitter's word ranges, which count UTF-16 units within one piece, into offsets in
 * code points from the line's start. FOffset carries the count from one piece to the next, so the
 * words in a later piece of a cut line get offsets that count the pieces before it.
 */
#include "TLineWords.h"

namespace {

// Code points in AText[AFrom, ATo): a surrogate pair is one character.
qint64 CharactersIn(QStringView AText, qsizetype AFrom, qsizetype ATo)
{
    qint64 count = 0;
    for (qsizetype i = AFrom; i < ATo; ++i)
        if (!(AText.at(i).isLowSurrogate() && i > 0 && AText.at(i - 1).isHighSurrogate()))
            ++count;
    return count;
}

TQORWordSplitter::TOptions OfScripts(const QList<QChar::Script>& AScripts)
{
    TQORWordSplitter::TOptions options;
    options.Scripts = AScripts;
    return options;
}

}

TLineWords::TLineWords(const QString& ASeparators, const QList<QChar::Script>& AScripts)
    : FSplitter(ASeparators, OfScripts(AScripts))
{
}

void TLineWords::StartLine(qint64 AOffset)
{
    FOffset = AOffset;
}

QList<TLineWord> TLineWords::Words(QStringView APiece)
{
    QList<TLineWord> words;
    qsizetype counted = 0;
    for (const TQORTextRange& range : FSplitter.Words(APiece)) {
        // Adds only the characters between the previous word's start and this one. In "x 😀 yz",
        // with ranges at 0 and 5, the count from 0 to 5 is 4, because the emoji counts once, so
        // "yz" gets offset 4.
        FOffset += CharactersIn(APiece, counted, range.Start);
        counted = range.Start;
        words.append({APiece.mid(range.Start, range.Length).toString(), FOffset});
    }
    // The tail after the last word counts too, so the next piece starts at the right offset.
    FOffset += CharactersIn(APiece, counted, APiece.size());
    return words;
}
