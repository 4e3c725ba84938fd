/*
 * Runs the single-word commands: it loads every usable dictionary package, asks the checker about
 * the first argument, and prints each resulting line.
 */
#include "Commands.h"
#include "PackageSet.h"

#include "SpellChecker/TQORSpellChecker.h"

int RunWordCommand(const TCliOptions& AOptions, QTextStream& AOut)
{
    TQORSpellChecker checker;
    LoadPackages(checker, AOptions, TActivation::AllUsable);
    const QString& word = AOptions.Arguments.first();
    const QString& command = AOptions.Command;
    // Any command other than suggest, hyphenate or analyze falls through to stemming.
    const QStringList lines = command == QLatin1String("suggest")     ? checker.Suggest(word)
                              : command == QLatin1String("hyphenate") ? checker.Hyphenate(word)
                              : command == QLatin1String("analyze")   ? checker.Analyze(word)
                                                                      : checker.Stem(word);
    for (const QString& line : lines)
        AOut << line << '\n';
    return 0;
}
