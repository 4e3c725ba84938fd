/*
 * Runs a producer thread that fills FReady with pieces that are decoded, split and hashed, never
 * more than KMaxAhead ahead. The caller's Next takes the pieces in order and hands back used ones
 * to FSpare, so their buffers are reused. FMutex guards the queues and flags, and FChanged wakes
 * either side. The destructor sets FStop and makes the eventfd FCancel readable, so a thread
 * blocked on its input ends. A read error is kept in FError and raised by Next after the pieces
 * that came before it.
 */
#include "TSplittingReader.h"
#include "TCliOptions.h"
#include "TVerdictCache.h"

#include <cerrno>
#include <cstring>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

int NewCancel()
{
    // EFD_CLOEXEC keeps the descriptor from passing to child processes.
    const int fd = ::eventfd(0, EFD_CLOEXEC);
    if (fd < 0)
        throw ECliError{QStringLiteral("cannot start the reader: %1").arg(QString::fromLocal8Bit(std::strerror(errno)))};
    return fd;
}

}

TSplittingReader::TSplittingReader(int AFd, const QString& AName, const TTextCodec& ACodec, const QString& ASeparators)
    : FCancel(NewCancel())
    , FReader(AFd, AName)
    , FCodec(ACodec)
    , FSplitter(ASeparators)
    , FThread([this] {
        // Set on the reader's own thread, before its first read.
        FReader.SetCancel(FCancel);
        Run();
    })
{
}

TSplittingReader::~TSplittingReader()
{
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        FStop = true;
    }
    FChanged.notify_all();
    // Writing 1 makes the eventfd's counter nonzero, so it polls readable and the reader's blocked
    // wait ends.
    const quint64 one = 1;
    while (::write(FCancel, &one, sizeof one) < 0 && errno == EINTR) {
    }
    // Joined before the close, so the thread never polls a closed descriptor.
    FThread.join();
    ::close(FCancel);
}

void TSplittingReader::Run()
{
    try {
        QByteArrayView bytes;
        for (;;) {
            TPiece piece;
            {
                std::unique_lock<std::mutex> lock(FMutex);
                // Blocks while KMaxAhead pieces are waiting to be taken; this bounds the memory
                // used.
                FChanged.wait(lock, [this] { return FStop || FReady.size() < KMaxAhead; });
                if (FStop)
                    return;
                // Reuses a piece the caller has handed back, so that Text, Words and Hashes keep
                // their capacity; without one, the piece starts empty.
                if (!FSpare.empty()) {
                    piece = std::move(FSpare.front());
                    FSpare.pop_front();
                }
            }
            // Runs outside the lock, so that Next can hand out pieces while this read waits.
            if (!FReader.Next(bytes))
                break;
            FCodec.Decode(bytes, piece.Text);
            FSplitter.Words(piece.Text, piece.Words);
            // One hash per word, in the order of Words, so Hashes[i] belongs to Words[i].
            piece.Hashes.resize(piece.Words.size());
            quint64* hash = piece.Hashes.data();
            for (const TQORTextRange& word : std::as_const(piece.Words))
                *hash++ = TVerdictCache::HashOf(QStringView(piece.Text).mid(word.Start, word.Length));
            {
                const std::lock_guard<std::mutex> lock(FMutex);
                FReady.push_back(std::move(piece));
            }
            FChanged.notify_all();
        }
    } catch (...) {
        const std::lock_guard<std::mutex> lock(FMutex);
        FError = std::current_exception();
    }
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        // A return on FStop never gets here; FEnd marks the end of the input or an error.
        FEnd = true;
    }
    FChanged.notify_all();
}

bool TSplittingReader::Next(TPiece& APiece)
{
    std::unique_lock<std::mutex> lock(FMutex);
    // At most KMaxAhead spares are kept, and a surplus piece is dropped.
    if (FSpare.size() < KMaxAhead)
        FSpare.push_back(std::move(APiece));
    FChanged.notify_all();
    FChanged.wait(lock, [this] { return !FReady.empty() || FEnd; });
    // Ready pieces come before the end or the error, so an error is raised only after every piece
    // read before it.
    if (!FReady.empty()) {
        APiece = std::move(FReady.front());
        FReady.pop_front();
        return true;
    }
    if (FError)
        std::rethrow_exception(std::exchange(FError, nullptr));
    return false;
}
