#pragma once

#include "TInputBuffer.h"

// Reads text line by line from a file descriptor, in pieces of bounded size, and never waits
// for more input while a whole line is at hand: a program on the other end of a pipe that
// waits for the reply to its line gets it. A line longer than a piece is cut after a space or
// tab when it has one, else before a UTF-8 character, so that no word of ordinary text and no
// character is cut in two.
class TLineReader : private TInputBuffer
{
public:
    static constexpr qsizetype KMaxPiece = 64 * 1024;

    // AName names the input in errors.
    TLineReader(int AFd, const QString& AName);

    // The next piece of the current line, without its line break (and without the carriage
    // return before it); ALineEnds tells whether the line ends with this piece. A last line
    // without a line break is a line. False at the end of the input. Raises ECliError when the
    // input cannot be read.
    bool Next(QByteArray& APiece, bool& ALineEnds);

private:
    // The next ALength unread bytes, then ASkip more are dropped.
    QByteArray Take(qsizetype ALength, qsizetype ASkip);

    qsizetype FScanned = 0; // unread bytes known to hold no line break
};
