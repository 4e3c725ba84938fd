#include "BatchReader.h"
#include "CliOptions.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

BatchReader::BatchReader(int AFd, const QString& AName)
    : FFd(AFd)
    , FName(AName)
{
}

bool BatchReader::Fill()
{
    // The buffer holds at most one piece and one read; it keeps its capacity, so that pieces
    // after the first cost no allocation.
    FBuffer.remove(0, FStart);
    FStart = 0;
    const qsizetype old = FBuffer.size();
    FBuffer.resize(old + KMaxPiece);
    ssize_t n;
    do
        n = ::read(FFd, FBuffer.data() + old, size_t(KMaxPiece));
    while (n < 0 && errno == EINTR);
    if (n < 0) {
        const int error = errno;
        FBuffer.resize(old);
        throw CliError{QStringLiteral("%1: %2").arg(FName, QString::fromLocal8Bit(std::strerror(error)))};
    }
    FBuffer.resize(old + n);
    return n > 0;
}

void BatchReader::Take(qsizetype ALength, QByteArrayView& APiece)
{
    APiece = QByteArrayView(FBuffer.constData() + FStart, ALength);
    FStart += ALength;
}

bool BatchReader::Next(QByteArrayView& APiece)
{
    for (;;) {
        const qsizetype window = qMin(Unread(), KMaxPiece);
        const char* unread = FBuffer.constData() + FStart;
        // The last line break within a piece's length: as many whole lines as are at hand.
        for (qsizetype i = window - 1; i >= 0; --i) {
            if (unread[i] == '\n') {
                Take(i + 1, APiece);
                return true;
            }
        }
        if (Unread() > KMaxPiece) {
            qsizetype cut = 0;
            for (qsizetype i = KMaxPiece - 1; i > 0 && !cut; --i)
                if (unread[i] == ' ' || unread[i] == '\t')
                    cut = i + 1;
            if (!cut) {
                // Back off the continuation bytes of a UTF-8 character; there are at most three.
                cut = KMaxPiece;
                while (cut > KMaxPiece - 3 && (uchar(unread[cut]) & 0xC0) == 0x80)
                    --cut;
            }
            Take(cut, APiece);
            return true;
        }
        if (FEnd || !Fill()) {
            FEnd = true;
            if (Unread() == 0)
                return false;
            Take(Unread(), APiece);
            return true;
        }
    }
}
