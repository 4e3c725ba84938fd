#include "Commands.h"
#include "LineReader.h"
#include "LineWords.h"
#include "PackageSet.h"
#include "PersonalWords.h"
#include "TextCodec.h"
#include "WordJudge.h"

#include "SpellChecker/TQORSpellChecker.h"

#include <QFile>

#include <unistd.h>

namespace {
const int KShownSuggestions = 5;
}

int RunCheck(const CliOptions& AOptions, QTextStream& AOut)
{
    TQORSpellChecker checker;
    LoadPackages(checker, AOptions, TActivation::AllUsable);
    const PersonalWords personal(AOptions.personal);
    WordJudge judge(checker, personal);
    const TextCodec codec(AOptions.encoding);

    QFile file;
    int input = STDIN_FILENO;
    QString inputName = QStringLiteral("standard input");
    if (!AOptions.arguments.isEmpty()) {
        inputName = AOptions.arguments.first();
        file.setFileName(inputName);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            throw CliError{QStringLiteral("%1: %2").arg(inputName, file.errorString())};
        input = file.handle();
    }
    LineReader reader(input, inputName);
    LineWords lineWords(checker.GetWordSeparators());

    bool found = false;
    qint64 lineNumber = 1;
    QByteArray piece;
    bool lineEnds = false;
    while (reader.Next(piece, lineEnds)) {
        for (const LineWord& word : lineWords.Words(codec.Decode(piece))) {
            if (judge.IsCorrect(word.Text))
                continue;
            found = true;
            if (AOptions.listOnly) {
                AOut << word.Text << '\n';
                continue;
            }
            const QStringList suggestions = judge.Suggest(word.Text).mid(0, KShownSuggestions);
            AOut << lineNumber << ':' << (word.Offset + 1) << ": " << word.Text;
            if (!suggestions.isEmpty())
                AOut << " -> " << suggestions.join(QLatin1String(", "));
            AOut << '\n';
        }
        if (lineEnds) {
            ++lineNumber;
            lineWords.StartLine();
        }
    }
    // Editors run a bare -l over a region and take any other status for a failure.
    return found && !AOptions.bareList ? 1 : 0;
}
