#pragma once

#include <QString>

class TQORSpellChecker;

// The demo's checker set-up: the dictionaries come from the configuration saved in the user's
// store at the last exit, or, the first time, from every package of the dictionaries folder.
class TDemoSession
{
public:
    TDemoSession(TQORSpellChecker& AChecker, const QString& ADictsFolder);

    // ARestore false starts from the dictionaries folder whatever was saved (screenshots do,
    // so that they look the same on every machine).
    void Start(bool ARestore);
    // Saves the configuration; returns why it failed, or an empty string.
    QString Save();

    // What keeps checking from working, in words for the user; empty when nothing does.
    QString Problem() const;
    const QString& DictsFolder() const { return FDictsFolder; }

private:
    void OpenFolder();

    TQORSpellChecker& FChecker;
    QString FDictsFolder;
    QString FStartError;
};
