/*
 * Next searches FBuffer for a line break, and FScanned remembers how far it has already looked, so
 * that after a refill only the new bytes are searched. A whole line is handed out when it fits in
 * KMaxPiece. A cut piece is handed out when the unread bytes are longer than that. Only when
 * neither applies does it read more.
 */
#include "TLineReader.h"

TLineReader::TLineReader(int AFd, const QString& AName)
    : TInputBuffer(AFd, AName, KMaxPiece)
{
}

QByteArray TLineReader::Take(qsizetype ALength, qsizetype ASkip)
{
    QByteArray piece = FBuffer.mid(FStart, ALength);
    FStart += ALength + ASkip;
    // The unread bytes now start elsewhere, so nothing is known about them yet.
    FScanned = 0;
    return piece;
}

bool TLineReader::Next(QByteArray& APiece, bool& ALineEnds)
{
    for (;;) {
        const qsizetype lineBreak = FBuffer.indexOf('\n', FStart + FScanned);
        // A break more than KMaxPiece bytes away is not taken, and the line is cut instead, so no
        // piece is longer than KMaxPiece.
        if (lineBreak >= 0 && lineBreak - FStart <= KMaxPiece) {
            APiece = Take(lineBreak - FStart, 1);
            if (APiece.endsWith('\r'))
                APiece.chop(1);
            ALineEnds = true;
            return true;
        }
        if (Unread() > KMaxPiece) {
            APiece = Take(CutPoint(), 0);
            ALineEnds = false;
            return true;
        }
        FScanned = Unread();
        // FEnd keeps Next from reading again once Fill has found the end; leftover bytes with no
        // break are the last line.
        if (FEnd || !Fill()) {
            FEnd = true;
            if (Unread() == 0)
                return false;
            APiece = Take(Unread(), 0);
            if (APiece.endsWith('\r'))
                APiece.chop(1);
            ALineEnds = true;
            return true;
        }
    }
}
