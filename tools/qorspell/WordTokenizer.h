#pragma once

#include <QStringView>

// Splits a line of text into words the way spell-checking command-line tools do: runs of
// letters, digits, marks and the typographic apostrophe; a plain apostrophe joins two such
// runs ("don't"), any other character ends a word.
class WordTokenizer
{
public:
    explicit WordTokenizer(QStringView ALine) : FLine(ALine) {}

    // The next word's start and length in the line; false at the end.
    bool Next(qsizetype& AStart, qsizetype& ALength);

private:
    // Length in UTF-16 units of the word character at APos, 0 when it is none.
    qsizetype WordCharAt(qsizetype APos) const;

    QStringView FLine;
    qsizetype FPos = 0;
};
