/*
 * Finds the words of one line. The constructor first marks each character of an address or path in
 * a bit array. Each Next call then skips non-word characters and marked runs and returns the next
 * run of word characters, as a start and length in UTF-16 units.
 */
#include "WordTokenizer.h"

#include <QChar>

qsizetype WordTokenizer::WordCharAt(qsizetype APos) const
{
    if (APos >= FLine.size())
        return 0;
    const QChar c = FLine.at(APos);
    char32_t code = c.unicode();
    qsizetype width = 1;
    // A high surrogate followed by a low one is judged as one code point and counts two units; an
    // unpaired surrogate is judged by its own unit value.
    if (c.isHighSurrogate() && APos + 1 < FLine.size() && FLine.at(APos + 1).isLowSurrogate()) {
        code = QChar::surrogateToUcs4(c, FLine.at(APos + 1));
        width = 2;
    }
    const bool word = QChar::isLetterOrNumber(code) || QChar::isMark(code) || code == U'\u2019';
    return word ? width : 0;
}

WordTokenizer::WordTokenizer(QStringView ALine)
    : FLine(ALine)
    , FAddress(int(ALine.size()))
{
    MarkAddresses();
}

// A run of word characters and the punctuation of addresses is an address when it holds "@",
// "://" or ":\\", or when it starts with "/".
void WordTokenizer::MarkAddresses()
{
    static const QStringView KAddressPunctuation = u"-_\\.:/~%*$[]?!";
    const qsizetype n = FLine.size();
    qsizetype i = 0;
    while (i < n) {
        if (!WordCharAt(i) && FLine.at(i) != QLatin1Char('/')) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        bool address = FLine.at(i) == QLatin1Char('/');
        while (i < n) {
            const QStringView rest = FLine.mid(i);
            if (rest.startsWith(u'@') || rest.startsWith(u"://") || rest.startsWith(u":\\")) {
                address = true;
                ++i;
            } else if (const qsizetype w = WordCharAt(i)) {
                i += w;
            } else if (KAddressPunctuation.contains(FLine.at(i))) {
                ++i;
            } else {
                break;
            }
        }
        if (address)
            FAddress.fill(true, int(start), int(i));
        // The character that ended the run is no word character, no address punctuation and no
        // "@", so it can be stepped over.
        ++i;
    }
}

bool WordTokenizer::Next(qsizetype& AStart, qsizetype& ALength)
{
    for (;;) {
        while (FPos < FLine.size() && WordCharAt(FPos) == 0)
            ++FPos;
        if (FPos >= FLine.size())
            return false;
        if (!FAddress.testBit(int(FPos)))
            break;
        // A word that starts on a marked character is dropped together with the rest of its marked
        // run.
        while (FPos < FLine.size() && FAddress.testBit(int(FPos)))
            ++FPos;
    }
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
