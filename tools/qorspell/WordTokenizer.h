#pragma once

#include <QStringView>

#include <QBitArray>

// Splits a line of text into words the way spell-checking command-line tools do: runs of
// letters, digits, marks and the typographic apostrophe; a plain apostrophe joins two such
// runs ("don't"), any other character ends a word. Words inside web addresses, e-mail
// addresses and paths are not words of the text and are skipped.
class WordTokenizer
{
public:
    explicit WordTokenizer(QStringView ALine);

    // The next word's start and length in the line; false at the end.
    bool Next(qsizetype& AStart, qsizetype& ALength);

private:
    // Length in UTF-16 units of the word character at APos, 0 when it is none.
    qsizetype WordCharAt(qsizetype APos) const;
    void MarkAddresses();

    QStringView FLine;
    qsizetype FPos = 0;
    QBitArray FAddress; // characters that belong to an address or path
};
