#pragma once

#include <QString>

// The document that live checking is measured on: the GPL-3 text repeated to a size, with a
// fixed share of its words misspelled in a fixed way, so that every run and every machine sees
// the same text.
struct LiveDocument
{
    QString Text;
    qsizetype Words = 0;
    qsizetype Misspelled = 0;

    // AChars characters (the text is ASCII, so also bytes), whole lines; one word in AEvery is
    // misspelled, the next lower-case word of AMinLength letters or more when the due one is
    // not. Empty when the GPL-3 text cannot be read.
    static LiveDocument Make(qsizetype AChars, int AEvery, int AMinLength = 5);
};
