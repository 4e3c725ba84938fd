/*
 * Wraps the checker's personal word list with a set of session words and a list of words added but
 * not yet saved. Contains looks in the session first and then in the loaded list. Add puts a word
 * both in the session and in the unsaved list, and Save writes the unsaved words into the list in
 * one call.
 */
#include "PersonalWords.h"
#include "CliOptions.h"

#include "SpellChecker/TQORPersonalWords.h"
#include "SpellChecker/TQORSpellChecker.h"
#include "platform/Exception.h"

QString PersonalWords::WordOf(QStringView AText)
{
    return TQORPersonalWords::WordOf(AText);
}

// The checker loads the file; an open failure becomes a CliError carrying the library's message.
PersonalWords::PersonalWords(const QString& AFile, TQORSpellChecker& AChecker)
{
    try {
        AChecker.SetPersonalWordsFile(AFile);
    } catch (const EFOpenError& e) {
        throw CliError{QString::fromUtf8(e.what())};
    }
    FList = AChecker.PersonalWords();
}

bool PersonalWords::Contains(const QString& AWord) const
{
    return FSession.Contains(AWord) || (FList && FList->Contains(AWord));
}

void PersonalWords::AddForSession(const QString& AWord)
{
    if (!AWord.isEmpty())
        FSession.Insert(AWord);
}

void PersonalWords::Add(const QString& AWord)
{
    // Skips empty words and words already pending or already held by the list, so Save never
    // writes a word twice.
    if (AWord.isEmpty() || FUnsaved.contains(AWord) || (FList && FList->Holds(AWord)))
        return;
    FSession.Insert(AWord);
    FUnsaved.append(AWord);
}

bool PersonalWords::Save()
{
    if (FUnsaved.isEmpty())
        return true;
    // Unsaved words with no list to hold them count as a failure and stay pending.
    if (!FList)
        return false;
    try {
        FList->Add(FUnsaved);
    } catch (const std::exception&) {
        return false;
    }
    FUnsaved.clear();
    return true;
}
