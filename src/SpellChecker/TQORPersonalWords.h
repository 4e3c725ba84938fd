#pragma once

#include "SpellChecker/TQORWordSet.h"
#include "qorspell_export.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <future>
#include <vector>

class QFileSystemWatcher;
class QTimer;

// A user's personal word list: a UTF-8 text file with one word per line, shared by every
// application of the user and the qorspell tool ("word/flags" lines of other spell checkers
// count as "word"; "*word" lines are kept in the file but accept nothing). The default file is
// $XDG_CONFIG_HOME/qorspell/words.txt.
//
// Several processes may change the file at once: every change re-reads it under a lock file
// ("<file>.lock") and replaces it atomically, keeping every line it found there, so no process
// loses a word another one wrote meanwhile. A change made by another process is picked up by a
// file-system watcher (in a thread with an event loop) and reported by Changed().
//
// A file that is no word list of the user's (not UTF-8, a null byte, over 16 MiB, a folder, a FIFO or
// a device) is refused: Load raises EFOpenError naming it, the list stays as it was, and every change raises
// the same error without writing the file.
class QORSPELL_EXPORT TQORPersonalWords : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 KMaxFileSize = 16 * 1024 * 1024;

    // AFileName empty: the user's default list.
    explicit TQORPersonalWords(const QString& AFileName = QString(), QObject* AParent = nullptr);
    ~TQORPersonalWords() override;

    static QString DefaultFileName();
    QString FileName() const { return FFileName; }

    // Reads the file (a missing one is an empty list) and starts watching it. Raises EFOpenError
    // naming the file when it is refused; the words read before stay.
    void Load();
    // Why the file was refused at the last read, or empty.
    QString Error() const { return FError; }

    bool Contains(QStringView AWord) const { return FWords.Contains(AWord); }
    // Whether the list holds AWord exactly as written.
    bool Holds(QStringView AWord) const { return FWords.HasExactly(AWord); }
    bool IsEmpty() const { return FWords.IsEmpty(); }
    qsizetype Count() const { return FWords.Size(); }
    // The words, sorted.
    QStringList Words() const { return FWords.Words(); }
    QStringList NearMisses(QStringView AWord, qsizetype AMax) const { return FWords.NearMisses(AWord, AMax); }

    // Writes the words the file does not hold yet, at once. Raises EFOpenError for a refused
    // file, EFCreateError when the lock or the file cannot be had, EConvertError for a word no
    // line can hold (a line break, a control character, a leading '*'); the file is then as
    // before.
    void Add(const QStringList& AWords);
    void Add(const QString& AWord) { Add(QStringList{AWord}); }
    // Removes every line that lists AWord; the same errors.
    void Remove(const QString& AWord);
    // Accepts AWord now and writes it in another thread, the same locked write as Add, so that
    // the caller (a menu choice) goes on to repaint while the file is synced to disk. Raises
    // EFOpenError at once for a refused file; a write that fails later is logged, and the word
    // is dropped again with Changed(). Add, Remove and the destructor wait for it first.
    void AddInBackground(const QString& AWord);
    // Waits until every background write has reached the file.
    void WaitForWrites();

    // A line's word: trimmed, without "/flags" (the first character is never a separator, so
    // "/usr" stays a word).
    static QString WordOf(QStringView ALine) { return WordIn(ALine).toString(); }
    // Whether a line of the file can hold AWord (a word as WordOf gives it): no line break or
    // other control character, no leading '*'.
    static bool CanHold(QStringView AWord);
    static QStringView WordIn(QStringView ALine);

Q_SIGNALS:
    // The file changed behind this object's back and was read again.
    void Changed();

private:
    // Makes the file's new bytes from its bytes and words; false when there is nothing to write.
    using TChange = std::function<bool(QByteArray& ABytes, const TQORWordSet& AListed)>;
    struct TWrite
    {
        QString Word;
        QString Error;
    };

    // The file's bytes, or empty for a missing file; raises EFOpenError for a refused one.
    static QByteArray ReadFile(const QString& AFileName);
    // The words of the file's text; raises EFOpenError when it is no word list.
    static TQORWordSet Parse(const QString& AFileName, const QByteArray& ABytes);
    [[noreturn]] static void Refuse(const QString& AFileName, const QString& AReason);
    // Under the lock: reads the file, lets AChange make its new bytes and replaces it; returns
    // the words the file holds then. Touches no object, so it may run in any thread.
    // AStamp, when given, receives the stamp of the file it leaves.
    struct TStamp;
    static TQORWordSet RewriteFile(const QString& AFileName, bool AMakeFolder, const TChange& AChange, TStamp* AStamp);
    // Raises EConvertError for the words the caller cannot add.
    static TChange Appending(const QStringList& AWords);
    // AText's word; raises EConvertError when no line of the file could hold it.
    static QString WordToWrite(QStringView AText);
    // RewriteFile on this list; the list becomes what the file holds.
    void Rewrite(const TChange& AChange);
    // Takes the results of the background writes that are done; true when there were any.
    // AFailed receives the words whose write failed.
    bool TakeWrites(QStringList& AFailed);
    // TakeWrites, then reads the file again when there were any.
    void CollectWrites();
    // What tells one version of the file from another without reading it: its inode (a
    // replacement is a new file), size and modification time; all zero for no file.
    struct TStamp
    {
        quint64 Inode = 0;
        qint64 Size = 0;
        qint64 ModifiedNs = 0;
        bool operator==(const TStamp&) const = default;
    };
    static TStamp StampOf(const QString& AFileName);
    void Watch();
    // Reads the file again when its stamp changed (always with AForce).
    void Reread(bool AForce = false);

    QString FFileName;
    QString FError;
    TQORWordSet FWords;
    QFileSystemWatcher* FWatcher = nullptr;
    QTimer* FRereadTimer = nullptr;
    std::vector<std::future<TWrite>> FWrites;
    // Words accepted and still being written.
    QStringList FPending;
    // The file as the list last read or wrote it: the watcher also reports the lock file and
    // this object's own writes, which need no second reading.
    TStamp FStamp;
};
