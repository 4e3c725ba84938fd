#pragma once

#include <QByteArray>
#include <QString>

// Reads text line by line from a file descriptor, in pieces of bounded size, and never waits
// for more input while a whole line is at hand: a program on the other end of a pipe that
// waits for the reply to its line gets it. A line longer than a piece is cut after a space or
// tab when it has one, else before a UTF-8 character, so that no word of ordinary text and no
// character is cut in two.
class LineReader
{
public:
    static constexpr qsizetype KMaxPiece = 64 * 1024;

    // AName names the input in errors.
    LineReader(int AFd, const QString& AName);

    // The next piece of the current line, without its line break (and without the carriage
    // return before it); ALineEnds tells whether the line ends with this piece. A last line
    // without a line break is a line. False at the end of the input. Raises CliError when the
    // input cannot be read.
    bool Next(QByteArray& APiece, bool& ALineEnds);

private:
    // One read of what the input has; false at its end.
    bool Fill();
    qsizetype Unread() const { return FBuffer.size() - FStart; }
    qsizetype CutPoint() const;
    // The next ALength unread bytes, then ASkip more are dropped.
    QByteArray Take(qsizetype ALength, qsizetype ASkip);

    int FFd;
    QString FName;
    QByteArray FBuffer;
    qsizetype FStart = 0;   // where the unread bytes of FBuffer start
    qsizetype FScanned = 0; // unread bytes known to hold no line break
    bool FEnd = false;
};
