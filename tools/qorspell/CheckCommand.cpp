#include "BatchReader.h"
#include "Commands.h"
#include "PackageSet.h"
#include "PersonalWords.h"
#include "TextCodec.h"
#include "VerdictCache.h"
#include "WordJudge.h"

#include "SpellChecker/TQORSpellChecker.h"
#include "framework/TQORWordSplitter.h"

#include <QFile>

#include <unistd.h>

namespace {

const int KShownSuggestions = 5;

// Where the words of the input stand: the line, and the characters (code points) before them
// on it. Carried from piece to piece, which never cut a character in two.
class TextPosition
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

int RunCheck(const CliOptions& AOptions, QTextStream& AOut)
{
    TQORSpellChecker checker;
    LoadPackages(checker, AOptions, TActivation::SpellingUsable);
    const PersonalWords personal(AOptions.personal, checker);
    VerdictCache verdicts(checker, personal);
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
    BatchReader reader(input, inputName);
    // Lines never matter to the splitter: it splits a piece of many lines as it splits each.
    const TQORWordSplitter splitter(checker.GetWordSeparators());
    TextPosition position;

    bool found = false;
    // Kept from piece to piece with their capacity: no allocation after the first piece.
    QByteArrayView bytes;
    QString piece;
    QList<TQORTextRange> words;
    while (reader.Next(bytes)) {
        codec.Decode(bytes, piece);
        position.StartPiece();
        splitter.Words(piece, words);
        for (const TQORTextRange& range : std::as_const(words)) {
            const QStringView word = QStringView(piece).mid(range.Start, range.Length);
            if (verdicts.IsCorrect(word))
                continue;
            found = true;
            if (AOptions.listOnly) {
                AOut << word << '\n';
                continue;
            }
            position.MoveTo(piece, range.Start);
            const QString text = word.toString();
            const QStringList suggestions = judge.Suggest(text).mid(0, KShownSuggestions);
            AOut << position.Line() << ':' << (position.Column() + 1) << ": " << text;
            if (!suggestions.isEmpty())
                AOut << " -> " << suggestions.join(QLatin1String(", "));
            AOut << '\n';
        }
        if (!AOptions.listOnly)
            position.MoveTo(piece, piece.size());
    }
    // Editors run a bare -l over a region and take any other status for a failure.
    return found && !AOptions.bareList ? 1 : 0;
}
