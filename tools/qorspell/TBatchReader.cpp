/*
 * Hands out views of the buffered input that end at the last line break found within KMaxPiece
 * bytes, and refills the buffer until such a break, a full piece or the end of input is at hand.
 */
#include "TBatchReader.h"

TBatchReader::TBatchReader(int AFd, const QString& AName)
    : TInputBuffer(AFd, AName, KMaxPiece)
{
}

void TBatchReader::Take(qsizetype ALength, QByteArrayView& APiece)
{
    APiece = QByteArrayView(UnreadData(), ALength);
    // Moving FStart forward consumes the bytes, so the next call starts right after this piece.
    FStart += ALength;
}

bool TBatchReader::Next(QByteArrayView& APiece)
{
    for (;;) {
        const qsizetype window = qMin(Unread(), KMaxPiece);
        const char* unread = UnreadData();
        // The last line break within a piece's length: as many whole lines as are at hand.
        for (qsizetype i = window - 1; i >= 0; --i) {
            if (unread[i] == '\n') {
                Take(i + 1, APiece);
                return true;
            }
        }
        // More than a piece is buffered but its first KMaxPiece bytes hold no break: the long line
        // is cut at CutPoint.
        if (Unread() > KMaxPiece) {
            Take(CutPoint(), APiece);
            return true;
        }
        // Once Fill fails, FEnd stays set, so later calls return the remainder and then false
        // without reading again.
        if (FEnd || !Fill()) {
            FEnd = true;
            if (Unread() == 0)
                return false;
            Take(Unread(), APiece);
            return true;
        }
    }
}
