/*
 * Splits text into word ranges by walking it one code point at a time, taking surrogate pairs
 * whole. WordCharAt decides whether a position belongs to a word, and separators win over letters;
 * WordEnd carries a word across apostrophes set between letters; IsChecked drops words that the
 * options or their script exclude. Words and WordAt share that scan. Words also drops any word
 * that touches a range Addresses marks, but only when IgnoreUrls is set.
 */
#include "ReferenceWordSplitter.h"

#include <QChar>

namespace {

struct TCodePoint
{
    char32_t Code = 0;
    int Width = 0; // UTF-16 units; 0 past the end
};

// A lone surrogate comes back as a one-unit code point of its own value; positions outside the
// text give Width 0, which stops every scan.
TCodePoint CodePointAt(QStringView AText, int APos)
{
    if (APos < 0 || APos >= AText.size())
        return {};
    const QChar c = AText.at(APos);
    if (c.isHighSurrogate() && APos + 1 < AText.size() && AText.at(APos + 1).isLowSurrogate())
        return {QChar::surrogateToUcs4(c, AText.at(APos + 1)), 2};
    return {c.unicode(), 1};
}

bool IsApostrophe(QChar AChar)
{
    return AChar == u'\'' || AChar == u'\u2019';
}

// Scripts written without spaces between words: a run of them is a sentence, not a word, and
// no word list can judge it.
bool IsUnspacedScript(char32_t ACode)
{
    switch (QChar::script(ACode)) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
        return true;
    default:
        return false;
    }
}

}

ReferenceWordSplitter::ReferenceWordSplitter(const QString& ASeparators)
    : ReferenceWordSplitter(ASeparators, TOptions())
{
}

ReferenceWordSplitter::ReferenceWordSplitter(const QString& ASeparators, TOptions AOptions)
    : FAsciiSeparators(128)
    , FOptions(AOptions)
{
    // ASCII separators go into a 128-bit table; the others go into a string searched one unit at a
    // time.
    for (const QChar c : ASeparators) {
        if (c.unicode() < 128)
            FAsciiSeparators.setBit(c.unicode());
        else
            FOtherSeparators.append(c);
    }
}

bool ReferenceWordSplitter::IsSeparator(char32_t ACode) const
{
    if (ACode < 128)
        return FAsciiSeparators.testBit(int(ACode));
    // Only single UTF-16 units can be listed, so code points above 0xFFFF are never separators.
    return ACode <= 0xFFFF && FOtherSeparators.contains(QChar(char16_t(ACode)));
}

int ReferenceWordSplitter::WordCharAt(QStringView AText, int APos) const
{
    const TCodePoint cp = CodePointAt(AText, APos);
    // A separator is never part of a word, even when it is a letter or digit.
    if (!cp.Width || IsSeparator(cp.Code))
        return 0;
    return QChar::isLetterOrNumber(cp.Code) || QChar::isMark(cp.Code) ? cp.Width : 0;
}

bool ReferenceWordSplitter::IsLetterAt(QStringView AText, int APos) const
{
    const TCodePoint cp = CodePointAt(AText, APos);
    return cp.Width && QChar::isLetter(cp.Code) && !IsSeparator(cp.Code);
}

int ReferenceWordSplitter::WordEnd(QStringView AText, int AStart) const
{
    int pos = AStart;
    int lastStart = AStart; // start of the last code point taken, to look back for a letter
    // An apostrophe is taken only inside a word, after a letter and before one. In "isn't", the '
    // at 3 sits between n (lastStart 2) and t (at 4). In "42's", the 2 is no letter, so the word
    // ends at 2.
    for (;;) {
        if (const int w = WordCharAt(AText, pos)) {
            lastStart = pos;
            pos += w;
        } else if (pos > AStart && pos < AText.size() && IsApostrophe(AText.at(pos))
                   && IsLetterAt(AText, lastStart) && IsLetterAt(AText, pos + 1)) {
            ++pos;
        } else {
            return pos;
        }
    }
}

bool ReferenceWordSplitter::IsChecked(QStringView AWord) const
{
    bool letter = false;
    bool lower = false;
    bool upper = false;
    for (int i = 0; i < AWord.size();) {
        const TCodePoint cp = CodePointAt(AWord, i);
        i += cp.Width;
        // With IgnoreNumbers, a number anywhere excludes the word; without it, numbers are passed
        // over, so "x2" is checked for its x and "42" never is, having no letter.
        if (QChar::isDigit(cp.Code) || QChar::category(cp.Code) == QChar::Number_Letter
            || QChar::category(cp.Code) == QChar::Number_Other) {
            if (FOptions.IgnoreNumbers)
                return false;
            continue;
        }
        if (!QChar::isLetter(cp.Code))
            continue;
        if (IsUnspacedScript(cp.Code))
            return false;
        letter = true;
        lower = lower || QChar::isLower(cp.Code);
        upper = upper || QChar::isUpper(cp.Code) || QChar::isTitleCase(cp.Code);
    }
    if (!letter)
        return false;
    // With IgnoreUpperCase, a word with an upper- or title-case letter and no lower-case one, such
    // as "WRNG", is skipped; "Wrng" is still checked.
    return !(FOptions.IgnoreUpperCase && upper && !lower);
}

// A run of word characters and address punctuation is an address when it holds "@", "://" or
// ":\", or when it starts with "/", "~/" or "www.".
QBitArray ReferenceWordSplitter::Addresses(QStringView AText) const
{
    static const QStringView KAddressPunctuation = u"-_\\.:/~%*$[]?!=&+#@";
    const int n = int(AText.size());
    QBitArray marks(n);
    int i = 0;
    while (i < n) {
        const TCodePoint first = CodePointAt(AText, i);
        // A run may start at a letter or digit, or at "/" or "~/" even though those are not word
        // characters; any other code point is stepped over.
        const bool startsPath = AText.at(i) == u'/' || AText.mid(i).startsWith(u"~/");
        if (!startsPath && !QChar::isLetterOrNumber(first.Code)) {
            i += first.Width;
            continue;
        }
        const int start = i;
        bool address = startsPath || AText.mid(i).startsWith(u"www.", Qt::CaseInsensitive);
        while (i < n) {
            const QStringView rest = AText.mid(i);
            const TCodePoint cp = CodePointAt(AText, i);
            // This step passes two units of "://" or ":\"; the last slash or backslash is then
            // taken as address punctuation.
            if (rest.startsWith(u"://") || rest.startsWith(u":\\")) {
                address = true;
                i += 2;
            } else if (rest.startsWith(u'@')) {
                // An "@" makes an address only with part of the run before it and a letter or
                // digit right after it, so a trailing "x@" does not.
                address = address || (i > start && i + 1 < n && QChar::isLetterOrNumber(CodePointAt(AText, i + 1).Code));
                ++i;
            } else if (QChar::isLetterOrNumber(cp.Code) || QChar::isMark(cp.Code)) {
                i += cp.Width;
            } else if (KAddressPunctuation.contains(AText.at(i))) {
                ++i;
            } else {
                break;
            }
        }
        if (address) {
            // Punctuation that ends a sentence is not part of the address.
            int end = i;
            while (end > start && QStringView(u".,:;!?").contains(AText.at(end - 1)))
                --end;
            marks.fill(true, start, end);
        }
        // Keeps the outer loop moving if the inner loop took nothing.
        if (i == start)
            ++i;
    }
    return marks;
}

QList<TQORTextRange> ReferenceWordSplitter::Words(QStringView AText) const
{
    QList<TQORTextRange> words;
    const QBitArray addresses = FOptions.IgnoreUrls ? Addresses(AText) : QBitArray();
    const int n = int(AText.size());
    int pos = 0;
    while (pos < n) {
        const int w = WordCharAt(AText, pos);
        if (!w) {
            // Non-word positions are skipped by whole code points, at least one unit each, so a
            // surrogate pair is never split.
            pos += qMax(1, CodePointAt(AText, pos).Width);
            continue;
        }
        const int end = WordEnd(AText, pos);
        bool inAddress = false;
        if (!addresses.isEmpty())
            for (int i = pos; i < end && !inAddress; ++i)
                inAddress = addresses.testBit(i);
        if (!inAddress && IsChecked(AText.mid(pos, end - pos)))
            words.append({pos, end - pos});
        pos = end;
    }
    return words;
}

bool ReferenceWordSplitter::WordAt(QStringView AText, int APos, TQORTextRange& AWord) const
{
    const int n = int(AText.size());
    int pos = 0;
    // The scan stops once words start past APos, and APos equal to a word's end still picks that
    // word: in "one wrng", APos 3 gives {0, 3} and APos 4 gives {4, 4}.
    while (pos < n && pos <= APos) {
        const int w = WordCharAt(AText, pos);
        if (!w) {
            pos += qMax(1, CodePointAt(AText, pos).Width);
            continue;
        }
        const int end = WordEnd(AText, pos);
        if (pos <= APos && APos <= end) {
            AWord = {pos, end - pos};
            return true;
        }
        pos = end;
    }
    return false;
}
