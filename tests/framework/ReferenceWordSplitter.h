#pragma once

#include "framework/TQORWordSplitter.h"

#include <QBitArray>
#include <QList>
#include <QString>
#include <QStringView>

// The word splitter as it was before the one-pass rewrite, kept here alone as the reference the
// differential test compares the library's splitter with: the two must split every text alike.
// Splits text into the words a spell checker is asked about. Words are runs of letters, marks
// and digits; everything else separates them: the checker's separators, white space, control
// characters, punctuation and symbols. An apostrophe (' or ’) between two letters stays inside
// the word, so "isn't" and "l’homme" are one word each, as their dictionaries hold them.
class ReferenceWordSplitter
{
public:
    using TOptions = TQORWordSplitter::TOptions;

    explicit ReferenceWordSplitter(const QString& ASeparators = QString());
    ReferenceWordSplitter(const QString& ASeparators, TOptions AOptions);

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
