#pragma once

#include "TBatchReader.h"
#include "TTextCodec.h"

#include "framework/TQORWordSplitter.h"

#include <QList>
#include <QString>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

// Reads, decodes and splits the input of a batch check in a thread of its own, a few pieces
// ahead of the caller, so that this work runs on the second core while the caller loads the
// dictionaries and judges the words. The engine stays on the caller's thread: its handles are
// not thread-safe. Pieces come out in input order.
class TSplittingReader
{
public:
    // A piece of the input, decoded, and the words in it (every script: the caller knows the
    // dictionaries' scripts only once they are loaded), each with its TVerdictCache::HashOf.
    struct TPiece
    {
        QString Text;
        QList<TQORTextRange> Words;
        QList<quint64> Hashes;
    };

    // Starts reading AFd at once; AName names it in errors.
    TSplittingReader(int AFd, const QString& AName, const TTextCodec& ACodec, const QString& ASeparators);
    // Stops the thread, even in the middle of the input.
    ~TSplittingReader();

    TSplittingReader(const TSplittingReader&) = delete;
    TSplittingReader& operator=(const TSplittingReader&) = delete;

    // The next piece into APiece, whose buffers are taken back for later pieces. False at the
    // end of the input. Raises ECliError when the input cannot be read, after the pieces before.
    bool Next(TPiece& APiece);

private:
    void Run();

    // Pieces decoded ahead: enough to keep both threads busy, few enough to bound memory (a
    // piece is up to TBatchReader::KMaxPiece bytes, twice that as text).
    static constexpr size_t KMaxAhead = 3;

    // Readable once the reader is to stop: its read may wait on an input that stays open.
    const int FCancel;
    TBatchReader FReader;
    const TTextCodec& FCodec;
    const TQORWordSplitter FSplitter;
    std::mutex FMutex;
    std::condition_variable FChanged;
    std::deque<TPiece> FReady;
    std::deque<TPiece> FSpare; // consumed pieces, kept for their capacity
    bool FEnd = false;
    bool FStop = false;
    std::exception_ptr FError;
    std::thread FThread; // last: started when everything it uses exists
};
