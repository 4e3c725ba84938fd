#include "WordTokenizer.h"

#include <QChar>

qsizetype WordTokenizer::WordCharAt(qsizetype APos) const
{
    if (APos >= FLine.size())
        return 0;
    const QChar c = FLine.at(APos);
    char32_t code = c.unicode();
    qsizetype width = 1;
    if (c.isHighSurrogate() && APos + 1 < FLine.size() && FLine.at(APos + 1).isLowSurrogate()) {
        code = QChar::surrogateToUcs4(c, FLine.at(APos + 1));
        width = 2;
    }
    const bool word = QChar::isLetterOrNumber(code) || QChar::isMark(code) || code == U'\u2019';
    return word ? width : 0;
}

bool WordTokenizer::Next(qsizetype& AStart, qsizetype& ALength)
{
    while (FPos < FLine.size() && WordCharAt(FPos) == 0)
        ++FPos;
    if (FPos >= FLine.size())
        return false;
    AStart = FPos;
    for (;;) {
        if (const qsizetype w = WordCharAt(FPos)) {
            FPos += w;
        } else if (FPos < FLine.size() && FLine.at(FPos) == QLatin1Char('\'') && WordCharAt(FPos + 1)) {
            ++FPos;
        } else {
            break;
        }
    }
    ALength = FPos - AStart;
    return true;
}
