#pragma once

#include "qorspell_export.h"

#include <QBitArray>
#include <QList>
#include <QString>
#include <QStringView>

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
    };

    explicit TQORWordSplitter(const QString& ASeparators = QString());
    TQORWordSplitter(const QString& ASeparators, TOptions AOptions);

    // The words of AText to check, in order. Words without letters, and words of scripts that
    // are written without spaces (Han, kana), are never checked.
    QList<TQORTextRange> Words(QStringView AText) const;
    // The word around APos (APos inside it or just after its end), whether or not it is checked.
    bool WordAt(QStringView AText, int APos, TQORTextRange& AWord) const;

private:
    // Length in UTF-16 units of the word character at APos, 0 when there is none.
    int WordCharAt(QStringView AText, int APos) const;
    bool IsLetterAt(QStringView AText, int APos) const;
    // The end of the word that starts at AStart.
    int WordEnd(QStringView AText, int AStart) const;
    bool IsChecked(QStringView AWord) const;
    bool IsSeparator(char32_t ACode) const;
    // Marks the characters of web and e-mail addresses and paths.
    QBitArray Addresses(QStringView AText) const;

    QBitArray FAsciiSeparators;
    QString FOtherSeparators;
    TOptions FOptions;
};
