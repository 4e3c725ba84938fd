#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The user's own words, accepted besides the dictionaries': the personal word list file (one
// word per line, UTF-8; "word/flags" lines of other spell checkers count as "word", "*word"
// lines forbid nothing here and are skipped) and the words accepted for this run only. A word
// in lower case is also accepted capitalised and in capitals, a capitalised one in capitals.
class TPersonalWords
{
public:
    // Reads the file -p names (AFile), else the default one in the user's configuration
    // folder, when it exists; raises ECliError naming it when it is no word list.
    explicit TPersonalWords(const QString& AFile);

    bool Contains(const QString& AWord) const;
    // Accepted until the program ends ("@word").
    void AddForSession(const QString& AWord);
    // Accepted, and written to the file by the next Save ("*word").
    void Add(const QString& AWord);
    // Appends the words added since the last save; false, keeping them for the next try,
    // when the file cannot be written.
    bool Save();

    // A word as the protocol and the file give it: trimmed, without "/flags".
    static QString WordOf(QStringView AText);

private:
    static QString DefaultPath();
    void Insert(const QString& AWord);

    QString FFile;
    bool FDefaultFile;
    QSet<QString> FWords;
    QSet<QString> FListed;     // the file's words and those to be written to it
    QSet<QString> FUpperWords; // every word in capitals
    QStringList FUnsaved;
};
