#pragma once

#include "SpellChecker/TQORWordSet.h"
#include "qorspell_export.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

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
// A file that is no word list of the user's (not UTF-8, a null byte, over 16 MiB, a folder) is
// refused: Load raises EFOpenError naming it, the list stays as it was, and every change raises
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
    // file, EFCreateError when the lock or the file cannot be had; the file is then as before.
    void Add(const QStringList& AWords);
    void Add(const QString& AWord) { Add(QStringList{AWord}); }
    // Removes every line that lists AWord; the same errors.
    void Remove(const QString& AWord);

    // A line's word: trimmed, without "/flags" (the first character is never a separator, so
    // "/usr" stays a word).
    static QString WordOf(QStringView ALine) { return WordIn(ALine).toString(); }
    static QStringView WordIn(QStringView ALine);

Q_SIGNALS:
    // The file changed behind this object's back and was read again.
    void Changed();

private:
    // The file's bytes, or empty for a missing file; raises EFOpenError for a refused one.
    QByteArray ReadFile() const;
    // The words of the file's text; raises EFOpenError when it is no word list.
    TQORWordSet Parse(const QByteArray& ABytes) const;
    void Refuse(const QString& AReason) const;
    // Under the lock: reads the file, lets AChange make its new bytes (false: nothing to
    // write) and replaces it; the list becomes what the file holds then.
    void Rewrite(const std::function<bool(QByteArray&)>& AChange);
    void Watch();
    void Reread();

    QString FFileName;
    QString FError;
    TQORWordSet FWords;
    QFileSystemWatcher* FWatcher = nullptr;
    QTimer* FRereadTimer = nullptr;
};
