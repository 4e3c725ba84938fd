#pragma once

#include "qorspell_export.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <bitset>

// A run of characters in a text: a word, an error.
struct TQORTextRange
{
    int Start = 0;
    int Length = 0;

    int End() const { return Start + Length; }
    friend bool operator==(const TQORTextRange&, const TQORTextRange&) = default;
};

// Splits text into the words a spell checker is asked about. Words are runs of letters, marks
// and digits; everything else separates them: the checker's separators, white space, control
// characters, punctuation and symbols. An apostrophe (' or ’) between two letters stays inside
// the word, so "isn't" and "l’homme" are one word each, as their dictionaries hold them.
class QORSPELL_EXPORT TQORWordSplitter
{
public:
    struct TOptions
    {
        bool IgnoreUrls = true;      // addresses and paths are recognised whole and skipped
        bool IgnoreNumbers = true;   // words that contain a digit are skipped
        bool IgnoreUpperCase = false; // words in capitals only are skipped
        // The scripts of the dictionaries: a word none of whose letters is of one of them is
        // skipped. Empty: every script.
        QList<QChar::Script> Scripts;
    };

    explicit TQORWordSplitter(const QString& ASeparators = QString());
    TQORWordSplitter(const QString& ASeparators, TOptions AOptions);

    // The words of AText to check, in order. Words without letters, and words of scripts that
    // are written without spaces (Han, kana), are never checked; nor are words whose letters
    // are all of scripts that TOptions::Scripts leaves out.
    QList<TQORTextRange> Words(QStringView AText) const;
    // The same into AWords, emptied first; its capacity is kept, for callers that split piece
    // after piece.
    void Words(QStringView AText, QList<TQORTextRange>& AWords) const;
    // Whether a word that Words gave, split with any TOptions::Scripts, is one that this
    // splitter's scripts check: for callers that split before they know the dictionaries.
    bool IsOfCheckedScript(QStringView AWord) const
    {
        // Most words start with a Latin-1 letter that settles it.
        if (FEveryScript || (!AWord.isEmpty() && AWord.front().unicode() < KLatin1
                             && (FLatin1[AWord.front().unicode()] & KCheckedScriptBit)))
            return true;
        return HasCheckedLetter(AWord);
    }
    // The word around APos (APos inside it or just after its end), whether or not it is checked.
    bool WordAt(QStringView AText, int APos, TQORTextRange& AWord) const;

private:
    struct TRun;
    struct TWord;

    // What the splitter needs to know of a code point, as bits (see the .cpp).
    quint16 FlagsOf(char32_t ACode) const { return ACode < KLatin1 ? FLatin1[ACode] : WideFlags(ACode); }
    quint16 WideFlags(char32_t ACode) const;
    quint16 UnicodeFlags(char32_t ACode) const;
    // The flags of the code point at APos < ASize, and its width in AWidth (Latin-1 inline).
    quint16 FlagsAt(const char16_t* AText, qsizetype ASize, qsizetype APos, int& AWidth) const
    {
        const char16_t c = AText[APos];
        if (c < KLatin1) {
            AWidth = 1;
            return FLatin1[c];
        }
        return WideFlagsAt(AText, ASize, APos, AWidth);
    }
    quint16 WideFlagsAt(const char16_t* AText, qsizetype ASize, qsizetype APos, int& AWidth) const;
    // The word that starts at AStart, a word character, with what its characters are.
    TWord WordFrom(QStringView AText, qsizetype AStart) const;
    bool IsChecked(const TWord& AWord) const;
    bool HasCheckedLetter(QStringView AWord) const;
    bool IsWholeRun(QStringView AText, const TWord& AWord) const;
    // The next run of address characters from AFrom on, and whether it is an address.
    TRun RunFrom(QStringView AText, qsizetype AFrom) const;

    static constexpr char32_t KLatin1 = 256;
    static constexpr quint16 KCheckedScriptBit = 1 << 10; // of a letter of a checked script
    // Looked up for every character of the text: the first 256 code points are classified once.
    std::array<quint16, KLatin1> FLatin1{};
    QString FOtherSeparators;
    TOptions FOptions;
    std::bitset<QChar::ScriptCount> FCheckedScripts; // of letters whose words are checked
    bool FEveryScript = true;
};
