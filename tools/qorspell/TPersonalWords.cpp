#include "TPersonalWords.h"
#include "TCliOptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>

namespace {
// Far above any list a person writes; a larger file is no word list of theirs.
const qint64 KMaxFileSize = 16 * 1024 * 1024;
}

QString TPersonalWords::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/qorspell/words.txt");
}

QString TPersonalWords::WordOf(QStringView AText)
{
    // The first character is never a flag separator: "/usr" stays a word.
    const qsizetype slash = AText.indexOf(QLatin1Char('/'), 1);
    return (slash < 0 ? AText : AText.left(slash)).trimmed().toString();
}

TPersonalWords::TPersonalWords(const QString& AFile)
    : FFile(AFile.isEmpty() ? DefaultPath() : AFile)
    , FDefaultFile(AFile.isEmpty())
{
    QFile file(FFile);
    if (!file.exists())
        return;
    if (QFileInfo(FFile).isDir())
        throw ECliError{QStringLiteral("%1: the personal word list is a folder").arg(FFile)};
    if (!file.open(QIODevice::ReadOnly))
        throw ECliError{QStringLiteral("%1: %2").arg(FFile, file.errorString())};
    // Read one byte more than allowed: the size of a pipe or device is not known beforehand.
    const QByteArray bytes = file.read(KMaxFileSize + 1);
    if (bytes.size() > KMaxFileSize)
        throw ECliError{QStringLiteral("%1: the personal word list is larger than 16 MiB").arg(FFile)};
    QStringDecoder decoder(QStringConverter::Utf8);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError() || text.contains(QChar(0)))
        throw ECliError{QStringLiteral("%1: the personal word list is not UTF-8 text").arg(FFile)};
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        if (line.trimmed().startsWith(QLatin1Char('*')))
            continue;
        const QString word = WordOf(line);
        if (!word.isEmpty()) {
            Insert(word);
            FListed.insert(word);
        }
    }
}

void TPersonalWords::Insert(const QString& AWord)
{
    FWords.insert(AWord);
    FUpperWords.insert(AWord.toUpper());
}

bool TPersonalWords::Contains(const QString& AWord) const
{
    if (FWords.contains(AWord))
        return true;
    const QString lower = AWord.toLower();
    if (AWord == lower)
        return false;
    if (AWord == AWord.toUpper())
        return FUpperWords.contains(AWord);
    // Capitalised: the first letter alone is upper case.
    const QString rest = AWord.mid(1);
    return rest == rest.toLower() && FWords.contains(lower);
}

void TPersonalWords::AddForSession(const QString& AWord)
{
    if (!AWord.isEmpty())
        Insert(AWord);
}

void TPersonalWords::Add(const QString& AWord)
{
    if (AWord.isEmpty() || FListed.contains(AWord))
        return;
    Insert(AWord);
    FListed.insert(AWord);
    FUnsaved.append(AWord);
}

bool TPersonalWords::Save()
{
    if (FUnsaved.isEmpty())
        return true;
    // The default file's folder is ours to make; a folder the user named is theirs.
    if (FDefaultFile)
        QDir().mkpath(QFileInfo(FFile).absolutePath());
    QFile file(FFile);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append))
        return false;
    QByteArray text;
    // A last line without its line break gets one, so that the first new word is a line.
    if (file.size() > 0 && file.seek(file.size() - 1) && file.read(1) != "\n")
        text.append('\n');
    for (const QString& word : std::as_const(FUnsaved))
        text.append(word.toUtf8()).append('\n');
    if (file.write(text) != text.size() || !file.flush())
        return false;
    FUnsaved.clear();
    return true;
}
