#include "framework/TQORWordSplitter.h"

#include <QChar>

// The text is read in one pass by two cursors that never go back: one finds the words, the
// other the runs of address characters, each a step ahead only as far as the words need it.
// Every character is classified by one table look-up (a call into Qt's tables above Latin-1),
// and words are ranges of the text, never copies.

namespace {

// What a code point is, for splitting. Separators are the checker's; the other bits are
// Unicode's and hold whether or not the character separates.
enum : quint16 {
    KLetterOrNumber = 1 << 0,
    KMark = 1 << 1,
    KLetter = 1 << 2,
    KSeparator = 1 << 3,
    KNumber = 1 << 4, // digits and other numbers: the words that hold one are skipped on demand
    KLower = 1 << 5,
    KUpper = 1 << 6, // upper or title case
    KUnspaced = 1 << 7,
    KAddressPunctuation = 1 << 8, // may stand inside an address besides letters and digits
    KApostrophe = 1 << 9,
    KCheckedScript = 1 << 10, // a letter of a script that the dictionaries are written in
};

constexpr quint16 KWordChar = KLetterOrNumber | KMark;

bool IsWordChar(quint16 AFlags)
{
    return (AFlags & KWordChar) && !(AFlags & KSeparator);
}

bool IsLetter(quint16 AFlags)
{
    return (AFlags & (KLetter | KSeparator)) == KLetter;
}

struct TCodePoint
{
    char32_t Code = 0;
    int Width = 0; // UTF-16 units; 0 past the end
};

// A lone surrogate is a code point of its own, which no table calls a letter.
Q_ALWAYS_INLINE TCodePoint CodePointAt(const char16_t* AText, qsizetype ASize, qsizetype APos)
{
    if (APos >= ASize)
        return {};
    const char16_t c = AText[APos];
    if (!QChar::isSurrogate(c))
        return {c, 1};
    if (QChar::isHighSurrogate(c) && APos + 1 < ASize && QChar::isLowSurrogate(AText[APos + 1]))
        return {QChar::surrogateToUcs4(c, AText[APos + 1]), 2};
    return {c, 1};
}

// Scripts written without spaces between words: a run of them is a sentence, not a word, and
// no word list can judge it.
bool IsUnspacedScript(QChar::Script AScript)
{
    switch (AScript) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
        return true;
    default:
        return false;
    }
}

}

// A run of letters, digits, marks and address punctuation; [Start, End) is empty at the end of
// the text.
struct TQORWordSplitter::TRun
{
    qsizetype Start = 0;
    qsizetype End = 0;
    bool Address = false;
};

// A word and the union of its characters' flags (KApostrophe when it holds one).
struct TQORWordSplitter::TWord
{
    qsizetype Start = 0;
    qsizetype End = 0;
    quint16 Flags = 0;
};

TQORWordSplitter::TQORWordSplitter(const QString& ASeparators)
    : TQORWordSplitter(ASeparators, TOptions())
{
}

quint16 TQORWordSplitter::UnicodeFlags(char32_t ACode) const
{
    quint16 flags = 0;
    if (QChar::isLetterOrNumber(ACode))
        flags |= KLetterOrNumber;
    if (QChar::isMark(ACode))
        flags |= KMark;
    if (QChar::isLetter(ACode)) {
        flags |= KLetter;
        const QChar::Script script = QChar::script(ACode);
        if (IsUnspacedScript(script))
            flags |= KUnspaced;
        if (FCheckedScripts.test(script))
            flags |= KCheckedScript;
    }
    const QChar::Category category = QChar::category(ACode);
    if (QChar::isDigit(ACode) || category == QChar::Number_Letter || category == QChar::Number_Other)
        flags |= KNumber;
    if (QChar::isLower(ACode))
        flags |= KLower;
    if (QChar::isUpper(ACode) || QChar::isTitleCase(ACode))
        flags |= KUpper;
    if (ACode == u'\'' || ACode == u'\u2019')
        flags |= KApostrophe;
    if (ACode < 128 && QStringView(u"-_\\.:/~%*$[]?!=&+#@").contains(QChar(char16_t(ACode))))
        flags |= KAddressPunctuation;
    return flags;
}

TQORWordSplitter::TQORWordSplitter(const QString& ASeparators, TOptions AOptions)
    : FOptions(std::move(AOptions))
{
    FEveryScript = FOptions.Scripts.isEmpty();
    if (FEveryScript)
        FCheckedScripts.set();
    // Letters of no particular script (a modifier letter, say) never make a word skipped.
    for (const QChar::Script script : {QChar::Script_Common, QChar::Script_Inherited, QChar::Script_Unknown})
        FCheckedScripts.set(script);
    for (const QChar::Script script : std::as_const(FOptions.Scripts))
        if (script >= 0 && script < QChar::ScriptCount)
            FCheckedScripts.set(script);
    for (char32_t code = 0; code < KLatin1; ++code)
        FLatin1[code] = UnicodeFlags(code);
    for (const QChar c : ASeparators) {
        if (c.unicode() < KLatin1)
            FLatin1[c.unicode()] |= KSeparator;
        if (c.unicode() >= 128)
            FOtherSeparators.append(c);
    }
}

quint16 TQORWordSplitter::WideFlagsAt(const char16_t* AText, qsizetype ASize, qsizetype APos, int& AWidth) const
{
    const TCodePoint cp = CodePointAt(AText, ASize, APos);
    AWidth = cp.Width;
    return FlagsOf(cp.Code);
}

quint16 TQORWordSplitter::WideFlags(char32_t ACode) const
{
    quint16 flags = UnicodeFlags(ACode);
    if (ACode <= 0xFFFF && !FOtherSeparators.isEmpty() && FOtherSeparators.contains(QChar(char16_t(ACode))))
        flags |= KSeparator;
    return flags;
}

TQORWordSplitter::TWord TQORWordSplitter::WordFrom(QStringView AText, qsizetype AStart) const
{
    const char16_t* text = AText.utf16();
    const qsizetype n = AText.size();
    TWord word{AStart, AStart, 0};
    quint16 last = 0; // the flags of the last word character, to look back for a letter
    qsizetype pos = AStart;
    while (pos < n) {
        int width = 1;
        const quint16 flags = FlagsAt(text, n, pos, width);
        if (IsWordChar(flags)) {
            word.Flags |= flags;
            last = flags;
            pos += width;
            continue;
        }
        // An apostrophe between two letters belongs to the word.
        if (pos > AStart && (flags & KApostrophe) && IsLetter(last)) {
            const TCodePoint next = CodePointAt(text, n, pos + 1);
            if (next.Width && IsLetter(FlagsOf(next.Code))) {
                word.Flags |= KApostrophe;
                ++pos;
                continue;
            }
        }
        break;
    }
    word.End = pos;
    return word;
}

bool TQORWordSplitter::IsChecked(const TWord& AWord) const
{
    if (FOptions.IgnoreNumbers && (AWord.Flags & KNumber))
        return false;
    if (!(AWord.Flags & KCheckedScript) || (AWord.Flags & KUnspaced))
        return false;
    const bool capitalsOnly = (AWord.Flags & KUpper) && !(AWord.Flags & KLower);
    return !(FOptions.IgnoreUpperCase && capitalsOnly);
}

// A run starts at a letter or digit, at "/" or at "~/", and goes on over letters, digits, marks
// and address punctuation. It is an address when it holds "://" or ":\", or "@" before a letter
// or digit, or when it starts with "/", "~/" or "www.". Only those characters are looked at
// twice; every other one once.
TQORWordSplitter::TRun TQORWordSplitter::RunFrom(QStringView AText, qsizetype AFrom) const
{
    const char16_t* text = AText.utf16();
    const qsizetype n = AText.size();
    qsizetype i = AFrom;
    bool address = false;
    while (i < n) {
        int width = 1;
        const quint16 flags = FlagsAt(text, n, i, width);
        if (flags & KLetterOrNumber)
            break;
        if ((flags & KAddressPunctuation)
            && (text[i] == u'/' || (text[i] == u'~' && i + 1 < n && text[i + 1] == u'/'))) {
            address = true;
            break;
        }
        i += width;
    }
    if (i >= n)
        return {n, n, false};
    const qsizetype start = i;
    if (!address && n - i >= 4 && (text[i] | 0x20) == u'w' && (text[i + 1] | 0x20) == u'w'
        && (text[i + 2] | 0x20) == u'w' && text[i + 3] == u'.')
        address = true;
    while (i < n) {
        int width = 1;
        const quint16 flags = FlagsAt(text, n, i, width);
        if (flags & KWordChar) {
            i += width;
            continue;
        }
        if (!(flags & KAddressPunctuation))
            break;
        const char16_t c = text[i];
        if (c == u':' && i + 1 < n
            && (text[i + 1] == u'\\' || (text[i + 1] == u'/' && i + 2 < n && text[i + 2] == u'/'))) {
            address = true;
            i += 2;
            continue;
        }
        if (c == u'@' && i > start && i + 1 < n && (FlagsOf(CodePointAt(text, n, i + 1).Code) & KLetterOrNumber))
            address = true;
        ++i;
    }
    return {start, i, address};
}

// A word that starts with a letter or digit, holds no apostrophe, and has on both sides a
// character that no run holds (white space, a quote, a separator that is no address
// punctuation) is a run of its own, and an address only if it started with "www.", which holds
// a dot: it is no address. This spares the run cursor reading it a second time.
bool TQORWordSplitter::IsWholeRun(QStringView AText, const TWord& AWord) const
{
    const char16_t* text = AText.utf16();
    const qsizetype n = AText.size();
    constexpr quint16 KInRun = KWordChar | KAddressPunctuation;
    if (AWord.Flags & KApostrophe)
        return false;
    int width = 1;
    if (!(FlagsAt(text, n, AWord.Start, width) & KLetterOrNumber))
        return false;
    if (AWord.Start > 0) {
        const char16_t before = text[AWord.Start - 1];
        if (QChar::isSurrogate(before) || (FlagsOf(before) & KInRun))
            return false;
    }
    return AWord.End >= n || !(FlagsAt(text, n, AWord.End, width) & KInRun);
}

QList<TQORTextRange> TQORWordSplitter::Words(QStringView AText) const
{
    QList<TQORTextRange> words;
    Words(AText, words);
    return words;
}

void TQORWordSplitter::Words(QStringView AText, QList<TQORTextRange>& AWords) const
{
    AWords.clear();
    const char16_t* text = AText.utf16();
    const qsizetype n = AText.size();
    TRun run{-1, -1, false}; // none read yet
    qsizetype pos = 0;
    while (pos < n) {
        int width = 1;
        if (!IsWordChar(FlagsAt(text, n, pos, width))) {
            pos += width;
            continue;
        }
        const TWord word = WordFrom(AText, pos);
        pos = word.End;
        if (!IsChecked(word))
            continue;
        bool inAddress = false;
        if (FOptions.IgnoreUrls && IsWholeRun(AText, word)) {
            // Most words: the run is the word itself, and no address. Later words go on from
            // it as they would from the run RunFrom gives.
            run = {word.Start, word.End, false};
        } else if (FOptions.IgnoreUrls) {
            // Runs hold no apostrophe, so a word may meet more than one: any address among
            // them takes the word with it.
            while (run.End <= word.Start && run.Start < n)
                run = RunFrom(AText, qMax<qsizetype>(run.End, 0));
            while (run.Start < word.End) {
                inAddress = inAddress || run.Address;
                if (run.End > word.End || run.Start >= n)
                    break;
                run = RunFrom(AText, run.End);
            }
        }
        if (!inAddress)
            AWords.append({int(word.Start), int(word.End - word.Start)});
    }
}

bool TQORWordSplitter::HasCheckedLetter(QStringView AWord) const
{
    static_assert(KCheckedScript == KCheckedScriptBit);
    const char16_t* text = AWord.utf16();
    const qsizetype n = AWord.size();
    for (qsizetype pos = 0; pos < n;) {
        int width = 1;
        if (FlagsAt(text, n, pos, width) & KCheckedScript)
            return true;
        pos += width;
    }
    return false;
}

bool TQORWordSplitter::WordAt(QStringView AText, int APos, TQORTextRange& AWord) const
{
    const char16_t* text = AText.utf16();
    const qsizetype n = AText.size();
    qsizetype pos = 0;
    while (pos < n && pos <= APos) {
        int width = 1;
        if (!IsWordChar(FlagsAt(text, n, pos, width))) {
            pos += width;
            continue;
        }
        const TWord word = WordFrom(AText, pos);
        if (word.Start <= APos && APos <= word.End) {
            AWord = {int(word.Start), int(word.End - word.Start)};
            return true;
        }
        pos = word.End;
    }
    return false;
}
