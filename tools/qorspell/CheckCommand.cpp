#include "Commands.h"
#include "PackageSet.h"
#include "WordTokenizer.h"

#include "SpellChecker/TQORSpellChecker.h"

#include <QFile>
#include <QHash>

namespace {

const int KShownSuggestions = 5;

QByteArray ReadInput(const QStringList& AArguments)
{
    QFile file;
    if (AArguments.isEmpty()) {
        if (!file.open(stdin, QIODevice::ReadOnly))
            throw CliError{QStringLiteral("cannot read standard input")};
    } else {
        file.setFileName(AArguments.first());
        if (!file.open(QIODevice::ReadOnly))
            throw CliError{QStringLiteral("%1: %2").arg(AArguments.first(), file.errorString())};
    }
    return file.readAll();
}

}

int RunCheck(const CliOptions& AOptions, QTextStream& AOut)
{
    TQORSpellChecker checker;
    LoadPackages(checker, AOptions, TActivation::AllUsable);
    const QString text = QString::fromUtf8(ReadInput(AOptions.arguments));

    // Natural text repeats its words: each distinct word is asked once per run.
    QHash<QString, bool> verdicts;
    QHash<QString, QStringList> suggestions;
    bool found = false;
    qsizetype lineNumber = 0;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        ++lineNumber;
        WordTokenizer words(line);
        qsizetype start = 0;
        qsizetype length = 0;
        while (words.Next(start, length)) {
            const QString word = line.mid(start, length).toString();
            auto verdict = verdicts.constFind(word);
            if (verdict == verdicts.constEnd())
                verdict = verdicts.insert(word, checker.Spell(word));
            if (*verdict)
                continue;
            found = true;
            if (AOptions.listOnly) {
                AOut << word << '\n';
                continue;
            }
            auto suggested = suggestions.constFind(word);
            if (suggested == suggestions.constEnd())
                suggested = suggestions.insert(word, checker.Suggest(word).mid(0, KShownSuggestions));
            AOut << lineNumber << ':' << (start + 1) << ": " << word;
            if (!suggested->isEmpty())
                AOut << " -> " << suggested->join(QLatin1String(", "));
            AOut << '\n';
        }
    }
    return found ? 1 : 0;
}
