/*
 * Splits a descriptor's bytes into line pieces. Next searches the unread part of FBuffer for a
 * line break, cuts an over-long line at CutPoint, and otherwise calls Fill for one more read;
 * FScanned keeps it from searching the same bytes twice.
 */
#include "LineReader.h"
#include "CliOptions.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

LineReader::LineReader(int AFd, const QString& AName)
    : FFd(AFd)
    , FName(AName)
{
}

bool LineReader::Fill()
{
    // The buffer holds at most one piece and one read.
    FBuffer.remove(0, FStart);
    FStart = 0;
    const qsizetype old = FBuffer.size();
    FBuffer.resize(old + KMaxPiece);
    ssize_t n;
    do
        n = ::read(FFd, FBuffer.data() + old, size_t(KMaxPiece));
    while (n < 0 && errno == EINTR);
    // On a failed read the buffer shrinks back, so the bytes not yet returned stay intact.
    if (n < 0) {
        const int error = errno;
        FBuffer.resize(old);
        throw CliError{QStringLiteral("%1: %2").arg(FName, QString::fromLocal8Bit(std::strerror(error)))};
    }
    FBuffer.resize(old + n);
    return n > 0;
}

qsizetype LineReader::CutPoint() const
{
    const char* unread = FBuffer.constData() + FStart;
    // Only called when more than KMaxPiece bytes are unread, so unread[KMaxPiece] exists; because
    // i stops above zero, a cut after a space never gives an empty piece.
    for (qsizetype i = KMaxPiece - 1; i > 0; --i)
        if (unread[i] == ' ' || unread[i] == '\t')
            return i + 1;
    // Back off the continuation bytes of a UTF-8 character; there are at most three.
    qsizetype cut = KMaxPiece;
    // Stops on a byte that is not 10xxxxxx: with continuation bytes at KMaxPiece and KMaxPiece-1,
    // the cut is KMaxPiece-2.
    while (cut > KMaxPiece - 3 && (uchar(unread[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

QByteArray LineReader::Take(qsizetype ALength, qsizetype ASkip)
{
    QByteArray piece = FBuffer.mid(FStart, ALength);
    FStart += ALength + ASkip;
    FScanned = 0;
    return piece;
}

bool LineReader::Next(QByteArray& APiece, bool& ALineEnds)
{
    for (;;) {
        const qsizetype lineBreak = FBuffer.indexOf('\n', FStart + FScanned);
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
        // FScanned counts from FStart, so it stays right after Fill moves the unread bytes to the
        // front.
        FScanned = Unread();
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
