#pragma once

#include <QByteArray>
#include <QString>

// The buffered input of the tool's readers: reads a file descriptor in pieces of a bounded size
// and keeps what has not been taken yet. A line longer than a piece is cut where CutPoint says.
class TInputBuffer
{
public:
    // AName names the input in errors; APiece is the largest piece a reader hands out.
    TInputBuffer(int AFd, const QString& AName, qsizetype APiece);

    // A file descriptor that, once readable, ends the input at the next read instead of
    // waiting for more: a reader in a thread of its own can then be stopped while its input
    // (an editor's pipe, a terminal) stays open.
    void SetCancel(int AFd) { FCancel = AFd; }

protected:
    // One read of what the input has; false at its end. Raises ECliError when it cannot be read.
    bool Fill();
    qsizetype Unread() const { return FBuffer.size() - FStart; }
    const char* UnreadData() const { return FBuffer.constData() + FStart; }
    // Where to cut a line longer than a piece (Unread() > FPiece): after its last space or tab
    // within the piece when it has one, else before a UTF-8 character, so that no word of
    // ordinary text and no character is cut in two.
    qsizetype CutPoint() const;

    const qsizetype FPiece;
    QByteArray FBuffer;
    qsizetype FStart = 0; // where the unread bytes of FBuffer start
    bool FEnd = false;

private:
    bool Cancelled() const;

    int FFd;
    int FCancel = -1;
    QString FName;
};
