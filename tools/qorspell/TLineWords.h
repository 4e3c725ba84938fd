#pragma once

#include "framework/TQORWordSplitter.h"

#include <QList>
#include <QString>
#include <QStringView>

// A word of a line and where it starts, in characters (code points) from the line's start.
struct TLineWord
{
    QString Text;
    qint64 Offset = 0;
};

// Splits a line, given in the pieces TLineReader cuts it into, into the words to check, as live
// checking splits text: apostrophes between letters stay inside words ("isn't"), addresses,
// paths and words with digits are skipped, and so are words all of whose letters are of scripts
// outside AScripts (empty: every script is checked).
class TLineWords
{
public:
    TLineWords(const QString& ASeparators, const QList<QChar::Script>& AScripts);

    // A new line whose first character counts as AOffset (1 after the "^" of the ispell protocol).
    void StartLine(qint64 AOffset = 0);
    // The words of the line's next piece.
    QList<TLineWord> Words(QStringView APiece);

private:
    TQORWordSplitter FSplitter;
    qint64 FOffset = 0; // characters of the line before the next piece
};
