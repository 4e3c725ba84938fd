#pragma once

#include <QString>
#include <QStringList>

#include "SpellChecker/TQORWordSet.h"

class TQORPersonalWords;
class TQORSpellChecker;

// The user's own words for the tool: the checker's personal word list (the file -p names, else
// the user's default one, the same file every application of the user reads and writes, through
// the library's locked write), and the words accepted for this run only. The checker's Spell and
// Suggest know the list too. A word in lower case is also accepted capitalised and in capitals,
// a capitalised one in capitals.
class TPersonalWords
{
public:
    // Points AChecker at the file -p names (AFile), else the default one, and reads it when it
    // exists; raises ECliError naming it when it is no word list.
    TPersonalWords(const QString& AFile, TQORSpellChecker& AChecker);

    bool Contains(const QString& AWord) const;
    // Accepted until the program ends ("@word").
    void AddForSession(const QString& AWord);
    // Accepted, and written to the file by the next Save ("*word"); for this run only when no
    // line of the file can hold it.
    void Add(const QString& AWord);
    // Writes the words added since the last save, under the list's lock and keeping what other
    // programs wrote meanwhile; false, keeping them for the next try, when it cannot.
    bool Save();

    // A word as the protocol and the file give it: trimmed, without "/flags".
    static QString WordOf(QStringView AText);

private:
    TQORPersonalWords* FList;
    TQORWordSet FSession; // "@word", and "*word" until saved
    QStringList FUnsaved;
};
