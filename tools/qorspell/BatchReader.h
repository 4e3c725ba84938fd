#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Reads the text of a batch check from a file descriptor in large pieces of whole lines, as
// many as one read gives, so that splitting and checking run over megabytes at a time. It never
// waits for more input while a whole line is at hand. A line longer than a piece is cut as
// LineReader cuts it: after a space or tab when it has one, else before a UTF-8 character.
class BatchReader
{
public:
    static constexpr qsizetype KMaxPiece = 1024 * 1024;

    // AName names the input in errors.
    BatchReader(int AFd, const QString& AName);

    // The next piece: whole lines with their line breaks, or the start of a long line, or the
    // last line without its line break; a view into the reader's buffer, valid until the next
    // call. False at the end of the input. Raises CliError when the input cannot be read.
    bool Next(QByteArrayView& APiece);

private:
    // One read of what the input has; false at its end.
    bool Fill();
    qsizetype Unread() const { return FBuffer.size() - FStart; }
    void Take(qsizetype ALength, QByteArrayView& APiece);

    int FFd;
    QString FName;
    QByteArray FBuffer;
    qsizetype FStart = 0; // where the unread bytes of FBuffer start
    bool FEnd = false;
};
