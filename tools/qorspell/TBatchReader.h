#pragma once

#include "TInputBuffer.h"

#include <QByteArrayView>

// Reads the text of a batch check from a file descriptor in large pieces of whole lines, as
// many as one read gives, so that splitting and checking run over megabytes at a time. It never
// waits for more input while a whole line is at hand. A line longer than a piece is cut as
// TLineReader cuts it.
class TBatchReader : private TInputBuffer
{
public:
    static constexpr qsizetype KMaxPiece = 1024 * 1024;

    // AName names the input in errors.
    TBatchReader(int AFd, const QString& AName);
    using TInputBuffer::SetCancel;

    // The next piece: whole lines with their line breaks, or the start of a long line, or the
    // last line without its line break; a view into the reader's buffer, valid until the next
    // call. False at the end of the input. Raises ECliError when the input cannot be read.
    bool Next(QByteArrayView& APiece);

private:
    void Take(qsizetype ALength, QByteArrayView& APiece);
};
