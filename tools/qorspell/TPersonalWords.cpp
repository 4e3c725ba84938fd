/*
 * Wraps the checker's personal word list. A word added through the protocol goes into FSession at
 * once, so Contains sees it. A word that is to be kept also goes into FUnsaved. Save hands
 * FUnsaved to the list in one call and clears it only when that call succeeds.
 */
#include "TPersonalWords.h"
#include "TCliOptions.h"

#include "SpellChecker/TQORPersonalWords.h"
#include "SpellChecker/TQORSpellChecker.h"
#include "platform/Exception.h"

QString TPersonalWords::WordOf(QStringView AText)
{
    return TQORPersonalWords::WordOf(AText);
}

TPersonalWords::TPersonalWords(const QString& AFile, TQORSpellChecker& AChecker)
{
    try {
        AChecker.SetPersonalWordsFile(AFile);
    } catch (const EFOpenError& e) {
        throw ECliError{QString::fromUtf8(e.what())};
    }
    // FList may be null: Contains and Add then check FSession only, and Save returns false while
    // words are waiting.
    FList = AChecker.PersonalWords();
}

bool TPersonalWords::Contains(const QString& AWord) const
{
    return FSession.Contains(AWord) || (FList && FList->Contains(AWord));
}

void TPersonalWords::AddForSession(const QString& AWord)
{
    if (!AWord.isEmpty())
        FSession.Insert(AWord);
}

void TPersonalWords::Add(const QString& AWord)
{
    // Skips a word that is already waiting to be saved or that the list already holds, so the file
    // gets no duplicates.
    if (AWord.isEmpty() || FUnsaved.contains(AWord) || (FList && FList->Holds(AWord)))
        return;
    FSession.Insert(AWord);
    // One the file cannot hold would fail every later save, and the words with it.
    if (TQORPersonalWords::CanHold(AWord))
        FUnsaved.append(AWord);
}

bool TPersonalWords::Save()
{
    if (FUnsaved.isEmpty())
        return true;
    if (!FList)
        return false;
    try {
        // When this throws, FUnsaved is left as it was, and the next Save tries the same words
        // again.
        FList->Add(FUnsaved);
    } catch (const std::exception&) {
        return false;
    }
    FUnsaved.clear();
    return true;
}
