#include "SpellChecker/TQORPersonalWords.h"

#include "platform/Exception.h"
#include "platform/ReadAtMost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QDeadlineTimer>
#include <QLockFile>
#include <QRandomGenerator>
#include <QThread>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTimer>

#include <atomic>
#include <chrono>

#include <sys/stat.h>

namespace {

// Another process holds the lock only while it rewrites the file, which takes milliseconds.
const int KLockWaitMs = 10000;

// When this process released the lock last (steady clock, ns), or 0.
std::atomic<qint64> LastRelease{0};

qint64 SteadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// QLockFile's own wait doubles its sleep each time up to seconds, so a process that adds word
// after word would take the lock again and again while the other one sleeps. So the waiters poll
// every 0.2 to 1 ms, and a process that has just released the lock lets them have it first.
bool Acquire(QLockFile& ALock)
{
    if (SteadyNs() - LastRelease.load() < 3000000)
        QThread::usleep(1000 + QRandomGenerator::global()->bounded(2000));
    QDeadlineTimer deadline(KLockWaitMs);
    while (!ALock.tryLock(0)) {
        if (ALock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        QThread::usleep(200 + QRandomGenerator::global()->bounded(800));
    }
    return true;
}

// Releases the lock when it goes out of scope and notes when.
struct TRelease
{
    QLockFile& Lock;
    ~TRelease()
    {
        Lock.unlock();
        LastRelease.store(SteadyNs());
    }
};

}

TQORPersonalWords::TQORPersonalWords(const QString& AFileName, QObject* AParent)
    : QObject(AParent)
    , FFileName(AFileName.isEmpty() ? DefaultFileName() : AFileName)
{
}

TQORPersonalWords::~TQORPersonalWords()
{
    for (std::future<TWrite>& write : FWrites)
        write.wait();
}

QString TQORPersonalWords::DefaultFileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/qorspell/words.txt");
}

QStringView TQORPersonalWords::WordIn(QStringView ALine)
{
    const qsizetype slash = ALine.indexOf(QLatin1Char('/'), 1);
    return (slash < 0 ? ALine : ALine.left(slash)).trimmed();
}

void TQORPersonalWords::Refuse(const QString& AFileName, const QString& AReason)
{
    throw EFOpenError(QStringLiteral("%1: %2").arg(AFileName, AReason));
}

QByteArray TQORPersonalWords::ReadFile(const QString& AFileName)
{
    const QFileInfo info(AFileName);
    if (!info.exists())
        return {};
    if (info.isDir())
        Refuse(AFileName, QStringLiteral("the personal word list is a folder"));
    // Opening a FIFO waits for a writer and a device may never end a read: only a file is a list.
    if (!info.isFile())
        Refuse(AFileName, QStringLiteral("the personal word list is not a regular file"));
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        Refuse(AFileName, file.errorString());
    // Read one byte more than allowed: the size of a pipe or device is not known beforehand.
    const QByteArray bytes = ReadAtMost(file, KMaxFileSize);
    if (bytes.size() > KMaxFileSize)
        Refuse(AFileName, QStringLiteral("the personal word list is larger than 16 MiB"));
    return bytes;
}

TQORWordSet TQORPersonalWords::Parse(const QString& AFileName, const QByteArray& ABytes)
{
    if (ABytes.contains('\0'))
        Refuse(AFileName, QStringLiteral("the personal word list is not UTF-8 text"));
    QStringDecoder decoder(QStringConverter::Utf8);
    const QString text = decoder.decode(ABytes);
    if (decoder.hasError())
        Refuse(AFileName, QStringLiteral("the personal word list is not UTF-8 text"));
    TQORWordSet words;
    words.Reserve(ABytes.count('\n') + 1);
    const QStringView all(text);
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = all.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = all.size();
        const QStringView line = all.mid(start, end - start).trimmed();
        start = end + 1;
        if (!line.startsWith(QLatin1Char('*')))
            words.Insert(WordIn(line));
    }
    return words;
}

TQORPersonalWords::TStamp TQORPersonalWords::StampOf(const QString& AFileName)
{
    struct stat info {};
    if (::stat(QFile::encodeName(AFileName).constData(), &info) != 0)
        return {};
    return {quint64(info.st_ino), qint64(info.st_size), qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

void TQORPersonalWords::Load()
{
    Watch();
    try {
        FStamp = StampOf(FFileName);
        FWords = Parse(FFileName, ReadFile(FFileName));
        FError.clear();
    } catch (const EFOpenError& e) {
        FError = QString::fromUtf8(e.what());
        throw;
    }
}

void TQORPersonalWords::Watch()
{
    if (!FWatcher) {
        FWatcher = new QFileSystemWatcher(this);
        FRereadTimer = new QTimer(this);
        FRereadTimer->setSingleShot(true);
        // A writer's rename and the folder's change come as a burst: read once after it.
        FRereadTimer->setInterval(20);
        connect(FRereadTimer, &QTimer::timeout, this, [this] { Reread(); });
        connect(FWatcher, &QFileSystemWatcher::fileChanged, FRereadTimer, qOverload<>(&QTimer::start));
        connect(FWatcher, &QFileSystemWatcher::directoryChanged, FRereadTimer, qOverload<>(&QTimer::start));
    }
    // The folder too: an atomic replacement is a new file, which a watch on the old one misses.
    const QString folder = QFileInfo(FFileName).absolutePath();
    if (QFileInfo::exists(folder) && !FWatcher->directories().contains(folder))
        FWatcher->addPath(folder);
    if (QFileInfo::exists(FFileName) && !FWatcher->files().contains(FFileName))
        FWatcher->addPath(FFileName);
}

void TQORPersonalWords::Reread(bool AForce)
{
    Watch();
    const TStamp stamp = StampOf(FFileName);
    if (stamp == FStamp && !AForce)
        return;
    TQORWordSet fresh;
    try {
        FStamp = stamp;
        fresh = Parse(FFileName, ReadFile(FFileName));
        FError.clear();
    } catch (const EFOpenError& e) {
        // Keep the words known; changes are refused until the file is a word list again.
        FError = QString::fromUtf8(e.what());
        qWarning("%s", e.what());
        return;
    }
    // Words still being written by a background add are the list's already.
    for (const QString& word : std::as_const(FPending))
        fresh.Insert(word);
    if (fresh.SameWords(FWords))
        return;
    FWords = std::move(fresh);
    Q_EMIT Changed();
}

TQORWordSet TQORPersonalWords::RewriteFile(const QString& AFileName, bool AMakeFolder, const TChange& AChange,
                                           TStamp* AStamp)
{
    const QFileInfo info(AFileName);
    // The default file's folder is ours to make; a folder the application named is its own.
    if (AMakeFolder)
        QDir().mkpath(info.absolutePath());
    const QString lockName = AFileName + QStringLiteral(".lock");
    // QLockFile reads a lock file it finds to tell whether it is stale: a FIFO would block it.
    if (const QFileInfo lockInfo(lockName); lockInfo.exists() && !lockInfo.isFile())
        throw EFCreateError(QStringLiteral("%1: the lock file %2 is not a regular file").arg(AFileName, lockName));
    QLockFile lock(lockName);
    if (!Acquire(lock)) {
        if (lock.error() == QLockFile::LockFailedError)
            throw EFCreateError(QStringLiteral("%1: the personal word list is locked by another program").arg(AFileName));
        throw EFCreateError(QStringLiteral("%1: cannot create the lock file %1.lock").arg(AFileName));
    }
    const TRelease release{lock};

    QByteArray bytes = ReadFile(AFileName);
    TQORWordSet listed = Parse(AFileName, bytes);
    // Taken under the lock, so that it is the stamp of these bytes and no other program's.
    if (!AChange(bytes, listed)) {
        if (AStamp)
            *AStamp = StampOf(AFileName);
        return listed;
    }
    QSaveFile file(AFileName);
    // Writing in place could leave a half-written list for the other processes to read.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EFCreateError(QStringLiteral("%1: %2").arg(AFileName, file.errorString()));
    if (AStamp)
        *AStamp = StampOf(AFileName);
    return Parse(AFileName, bytes);
}

void TQORPersonalWords::Rewrite(const TChange& AChange)
{
    // A background add still running would otherwise come after this change.
    for (std::future<TWrite>& write : FWrites)
        write.wait();
    // A failed one's word is dropped by the change, which reads the file; told later, since a
    // handler of Changed may delete this list, or its checker, while the change is to be made.
    QStringList failed;
    TakeWrites(failed);
    if (!failed.isEmpty())
        QMetaObject::invokeMethod(this, &TQORPersonalWords::Changed, Qt::QueuedConnection);
    try {
        FWords = RewriteFile(FFileName, FFileName == DefaultFileName(), AChange, &FStamp);
        FError.clear();
    } catch (const EFOpenError& e) {
        FError = QString::fromUtf8(e.what());
        for (const QString& word : std::as_const(failed))
            FWords.Remove(word);
        throw;
    } catch (...) {
        for (const QString& word : std::as_const(failed))
            FWords.Remove(word);
        throw;
    }
    Watch();
}

bool TQORPersonalWords::CanHold(QStringView AWord)
{
    // A line break would make two words of it, a null byte would make the whole file refused,
    // and a leading '*' a line that accepts nothing.
    if (AWord.startsWith(QLatin1Char('*')) || !AWord.isValidUtf16())
        return false;
    for (const QChar c : AWord)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

QString TQORPersonalWords::WordToWrite(QStringView AText)
{
    const QString word = WordOf(AText);
    if (!CanHold(word))
        throw EConvertError(QStringLiteral("\"%1\" cannot be a word of the personal word list").arg(word));
    return word;
}

TQORPersonalWords::TChange TQORPersonalWords::Appending(const QStringList& AWords)
{
    for (const QString& text : AWords)
        WordToWrite(text);
    return [AWords](QByteArray& ABytes, const TQORWordSet& AListed) {
        QStringList fresh;
        for (const QString& text : AWords) {
            const QString word = WordOf(text);
            if (!word.isEmpty() && !AListed.HasExactly(word) && !fresh.contains(word))
                fresh.append(word);
        }
        if (fresh.isEmpty())
            return false;
        // A last line without its line break gets one, so that the first new word is a line.
        if (!ABytes.isEmpty() && !ABytes.endsWith('\n'))
            ABytes.append('\n');
        for (const QString& word : std::as_const(fresh))
            ABytes.append(word.toUtf8()).append('\n');
        return true;
    };
}

void TQORPersonalWords::AddInBackground(const QString& AWord)
{
    if (!FError.isEmpty())
        throw EFOpenError(FError);
    const QString word = WordToWrite(AWord);
    if (word.isEmpty() || FWords.HasExactly(word))
        return;
    FWords.Insert(word);
    FPending.append(word);
    Watch();
    const QString fileName = FFileName;
    const bool makeFolder = FFileName == DefaultFileName();
    FWrites.push_back(std::async(std::launch::async, [this, fileName, makeFolder, word] {
        TWrite result{word, QString()};
        try {
            RewriteFile(fileName, makeFolder, Appending({word}), nullptr);
        } catch (const std::exception& e) {
            result.Error = QString::fromUtf8(e.what());
        }
        // The destructor waits for this task, so the object is there to receive the call.
        QMetaObject::invokeMethod(this, &TQORPersonalWords::CollectWrites, Qt::QueuedConnection);
        return result;
    }));
}

bool TQORPersonalWords::TakeWrites(QStringList& AFailed)
{
    bool done = false;
    for (auto it = FWrites.begin(); it != FWrites.end();) {
        if (it->wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        const TWrite write = it->get();
        it = FWrites.erase(it);
        FPending.removeOne(write.Word);
        if (!write.Error.isEmpty()) {
            qWarning("%s", qUtf8Printable(write.Error));
            AFailed.append(write.Word);
        }
        done = true;
    }
    return done;
}

void TQORPersonalWords::CollectWrites()
{
    // The file now decides: a word whose write failed is no longer accepted (Changed).
    QStringList failed;
    if (TakeWrites(failed))
        Reread(true);
}

void TQORPersonalWords::WaitForWrites()
{
    for (std::future<TWrite>& write : FWrites)
        write.wait();
    CollectWrites();
}

void TQORPersonalWords::Add(const QStringList& AWords)
{
    Rewrite(Appending(AWords));
}

void TQORPersonalWords::Remove(const QString& AWord)
{
    const QString word = WordOf(AWord);
    Rewrite([&](QByteArray& ABytes, const TQORWordSet& AListed) {
        if (word.isEmpty() || !AListed.HasExactly(word))
            return false;
        QByteArray kept;
        kept.reserve(ABytes.size());
        qsizetype start = 0;
        while (start < ABytes.size()) {
            qsizetype end = ABytes.indexOf('\n', start);
            end = end < 0 ? ABytes.size() : end + 1;
            const QString line = QString::fromUtf8(ABytes.constData() + start, end - start);
            if (line.trimmed().startsWith(QLatin1Char('*')) || WordOf(line) != word)
                kept.append(ABytes.constData() + start, end - start);
            start = end;
        }
        ABytes = kept;
        return true;
    });
}
