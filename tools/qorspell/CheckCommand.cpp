#include "TSplittingReader.h"
#include "Commands.h"
#include "PackageSet.h"
#include "ProcessExit.h"
#include "TPersonalWords.h"
#include "TTextCodec.h"
#include "TVerdictCache.h"
#include "TWordJudge.h"

#include "SpellChecker/TQORSpellChecker.h"
#include "framework/TQORWordSplitter.h"

#include <QFile>

#include <optional>

#include <unistd.h>

namespace {

const int KShownSuggestions = 5;

// Where the words of the input stand: the line, and the characters (code points) before them
// on it. Carried from piece to piece, which never cut a character in two.
class TTextPosition
{
public:
    // A new piece of text, counted from its start.
    void StartPiece() { FCounted = 0; }
    // Counts the piece up to APos.
    void MoveTo(QStringView APiece, qsizetype APos)
    {
        for (qsizetype i = FCounted; i < APos; ++i) {
            const QChar c = APiece.at(i);
            if (c == u'\n') {
                ++FLine;
                FColumn = 0;
            } else if (!(c.isLowSurrogate() && i > 0 && APiece.at(i - 1).isHighSurrogate())) {
                ++FColumn;
            }
        }
        FCounted = APos;
    }
    qint64 Line() const { return FLine; }
    qint64 Column() const { return FColumn; }

private:
    qint64 FLine = 1;
    qint64 FColumn = 0;
    qsizetype FCounted = 0;
};

}

int RunCheck(const TCliOptions& AOptions, QTextStream& AOut)
{
    const TTextCodec codec(AOptions.Encoding);
    QFile file;
    int input = STDIN_FILENO;
    QString inputName = QStringLiteral("standard input");
    QString inputError;
    if (!AOptions.Arguments.isEmpty()) {
        inputName = AOptions.Arguments.first();
        file.setFileName(inputName);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            inputError = QStringLiteral("%1: %2").arg(inputName, file.errorString());
        input = file.handle();
    }
    // Reading and splitting start before the dictionaries load, on the other core; lines never
    // matter to the splitter: it splits a piece of many lines as it splits each.
    TQORSpellChecker checker;
    std::optional<TSplittingReader> reader;
    if (inputError.isEmpty())
        reader.emplace(input, inputName, codec, checker.GetWordSeparators());
    LoadPackages(checker, AOptions, TActivation::SpellingUsable);
    const TPersonalWords personal(AOptions.Personal, checker);
    // The packages' and the word list's errors come first, as they always did.
    if (!inputError.isEmpty())
        throw ECliError{inputError};
    TVerdictCache verdicts(checker, personal);
    TWordJudge judge(checker, personal);
    TQORWordSplitter::TOptions scriptsOnly;
    scriptsOnly.Scripts = checker.GetCheckedScripts();
    const TQORWordSplitter scripts(checker.GetWordSeparators(), scriptsOnly);
    TTextPosition position;

    bool found = false;
    // Kept from piece to piece with its capacity.
    TSplittingReader::TPiece piece;
    while (reader->Next(piece)) {
        position.StartPiece();
        for (qsizetype i = 0; i < piece.Words.size(); ++i) {
            const TQORTextRange& range = piece.Words.at(i);
            const QStringView word = QStringView(piece.Text).mid(range.Start, range.Length);
            if (!scripts.IsOfCheckedScript(word) || verdicts.IsCorrect(word, piece.Hashes.at(i)))
                continue;
            found = true;
            if (AOptions.ListOnly) {
                AOut << word << '\n';
                continue;
            }
            position.MoveTo(piece.Text, range.Start);
            const QString text = word.toString();
            const QStringList suggestions = judge.Suggest(text).mid(0, KShownSuggestions);
            AOut << position.Line() << ':' << (position.Column() + 1) << ": " << text;
            if (!suggestions.isEmpty())
                AOut << " -> " << suggestions.join(QLatin1String(", "));
            AOut << '\n';
        }
        if (!AOptions.ListOnly)
            position.MoveTo(piece.Text, piece.Text.size());
    }
    // Editors run a bare -l over a region and take any other status for a failure.
    const int status = found && !AOptions.BareList ? 1 : 0;
    // Nothing is left to write, and freeing the loaded dictionaries would only return memory to
    // a process that is ending, at a cost a short check notices: end here. The reader has
    // reached the end of its input.
    reader.reset();
    ExitNow(status, AOut);
}
