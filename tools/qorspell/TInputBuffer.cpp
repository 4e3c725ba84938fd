#include "TInputBuffer.h"
#include "TCliOptions.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>

TInputBuffer::TInputBuffer(int AFd, const QString& AName, qsizetype APiece)
    : FPiece(APiece)
    , FFd(AFd)
    , FName(AName)
{
}

bool TInputBuffer::Fill()
{
    // The buffer holds at most one piece and one read; it keeps its capacity, so that reads
    // after the first cost no allocation.
    FBuffer.remove(0, FStart);
    FStart = 0;
    const qsizetype old = FBuffer.size();
    if (FCancel >= 0 && Cancelled())
        return false;
    FBuffer.resize(old + FPiece);
    ssize_t n;
    do
        n = ::read(FFd, FBuffer.data() + old, size_t(FPiece));
    while (n < 0 && errno == EINTR);
    if (n < 0) {
        const int error = errno;
        FBuffer.resize(old);
        throw ECliError{QStringLiteral("%1: %2").arg(FName, QString::fromLocal8Bit(std::strerror(error)))};
    }
    FBuffer.resize(old + n);
    return n > 0;
}

bool TInputBuffer::Cancelled() const
{
    // Waits until the input or the cancel descriptor has something; a read error of the input
    // shows in the read that follows.
    pollfd fds[2] = {{FFd, POLLIN, 0}, {FCancel, POLLIN, 0}};
    int n;
    do
        n = ::poll(fds, 2, -1);
    while (n < 0 && errno == EINTR);
    return n > 0 && (fds[1].revents & POLLIN);
}

qsizetype TInputBuffer::CutPoint() const
{
    const char* unread = UnreadData();
    for (qsizetype i = FPiece - 1; i > 0; --i)
        if (unread[i] == ' ' || unread[i] == '\t')
            return i + 1;
    // Back off the continuation bytes of a UTF-8 character; there are at most three.
    qsizetype cut = FPiece;
    while (cut > FPiece - 3 && (uchar(unread[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}
