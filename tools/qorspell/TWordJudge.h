#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class TPersonalWords;
class TQORSpellChecker;

// Decides about the words of a text: the user's own words, else the checker's dictionaries.
// Texts repeat their words, so each verdict and each list of suggestions is asked of the
// dictionaries once, up to a bound that keeps memory flat over endless input.
class TWordJudge
{
public:
    TWordJudge(TQORSpellChecker& AChecker, const TPersonalWords& APersonal);

    bool IsCorrect(const QString& AWord);
    QStringList Suggest(const QString& AWord);

private:
    TQORSpellChecker& FChecker;
    const TPersonalWords& FPersonal;
    QHash<QString, bool> FVerdicts;
    QHash<QString, QStringList> FSuggestions;
};
