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

namespace {

// Another process holds the lock only while it rewrites the file, which takes milliseconds.
const int KLockWaitMs = 10000;

// QLockFile's own wait doubles its sleep each time up to seconds, so a process that adds word
// after word takes the lock again and again while the other one sleeps: short sleeps with a
// random part let both get their turns.
bool Acquire(QLockFile& ALock)
{
    QDeadlineTimer deadline(KLockWaitMs);
    while (!ALock.tryLock(0)) {
        if (ALock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        QThread::usleep(500 + QRandomGenerator::global()->bounded(2000));
    }
    return true;
}

}

TQORPersonalWords::TQORPersonalWords(const QString& AFileName, QObject* AParent)
    : QObject(AParent)
    , FFileName(AFileName.isEmpty() ? DefaultFileName() : AFileName)
{
}

TQORPersonalWords::~TQORPersonalWords() = default;

QString TQORPersonalWords::DefaultFileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/qorspell/words.txt");
}

QStringView TQORPersonalWords::WordIn(QStringView ALine)
{
    const qsizetype slash = ALine.indexOf(QLatin1Char('/'), 1);
    return (slash < 0 ? ALine : ALine.left(slash)).trimmed();
}

void TQORPersonalWords::Refuse(const QString& AReason) const
{
    throw EFOpenError(QStringLiteral("%1: %2").arg(FFileName, AReason));
}

QByteArray TQORPersonalWords::ReadFile() const
{
    const QFileInfo info(FFileName);
    if (!info.exists())
        return {};
    if (info.isDir())
        Refuse(QStringLiteral("the personal word list is a folder"));
    QFile file(FFileName);
    if (!file.open(QIODevice::ReadOnly))
        Refuse(file.errorString());
    // Read one byte more than allowed: the size of a pipe or device is not known beforehand.
    const QByteArray bytes = ReadAtMost(file, KMaxFileSize);
    if (bytes.size() > KMaxFileSize)
        Refuse(QStringLiteral("the personal word list is larger than 16 MiB"));
    return bytes;
}

TQORWordSet TQORPersonalWords::Parse(const QByteArray& ABytes) const
{
    if (ABytes.contains('\0'))
        Refuse(QStringLiteral("the personal word list is not UTF-8 text"));
    QStringDecoder decoder(QStringConverter::Utf8);
    const QString text = decoder.decode(ABytes);
    if (decoder.hasError())
        Refuse(QStringLiteral("the personal word list is not UTF-8 text"));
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

void TQORPersonalWords::Load()
{
    Watch();
    try {
        FWords = Parse(ReadFile());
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
        connect(FRereadTimer, &QTimer::timeout, this, &TQORPersonalWords::Reread);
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

void TQORPersonalWords::Reread()
{
    Watch();
    TQORWordSet fresh;
    try {
        fresh = Parse(ReadFile());
        FError.clear();
    } catch (const EFOpenError& e) {
        // Keep the words known; changes are refused until the file is a word list again.
        FError = QString::fromUtf8(e.what());
        qWarning("%s", e.what());
        return;
    }
    if (fresh.SameWords(FWords))
        return;
    FWords = std::move(fresh);
    Q_EMIT Changed();
}

void TQORPersonalWords::Rewrite(const std::function<bool(QByteArray&)>& AChange)
{
    const QFileInfo info(FFileName);
    // The default file's folder is ours to make; a folder the application named is its own.
    if (FFileName == DefaultFileName())
        QDir().mkpath(info.absolutePath());
    QLockFile lock(FFileName + QStringLiteral(".lock"));
    if (!Acquire(lock))
        throw EFCreateError(QStringLiteral("%1: the personal word list is locked by another program").arg(FFileName));

    QByteArray bytes;
    try {
        bytes = ReadFile();
        FWords = Parse(bytes);
        FError.clear();
    } catch (const EFOpenError& e) {
        FError = QString::fromUtf8(e.what());
        throw;
    }
    if (!AChange(bytes))
        return;
    QSaveFile file(FFileName);
    // Writing in place could leave a half-written list for the other processes to read.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EFCreateError(QStringLiteral("%1: %2").arg(FFileName, file.errorString()));
    FWords = Parse(bytes);
    Watch();
}

void TQORPersonalWords::Add(const QStringList& AWords)
{
    Rewrite([&](QByteArray& ABytes) {
        QStringList fresh;
        for (const QString& text : AWords) {
            const QString word = WordOf(text);
            if (!word.isEmpty() && !FWords.HasExactly(word) && !fresh.contains(word))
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
    });
}

void TQORPersonalWords::Remove(const QString& AWord)
{
    const QString word = WordOf(AWord);
    Rewrite([&](QByteArray& ABytes) {
        if (word.isEmpty() || !FWords.HasExactly(word))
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
