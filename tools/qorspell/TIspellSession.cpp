/*
 * Reads the editor's input line by line, as pieces from TLineReader, and answers each text line on
 * FOut. Run tracks whether a piece starts a line. Only a line's first piece goes through
 * BeginLine, which carries out a command or strips the "^", and the later pieces of a long line
 * keep that verdict. CheckText decodes each text piece and splits it through FWords, which carries
 * the character offset from piece to piece, then asks FJudge about each word. FPersonal takes the
 * words that the commands add.
 */
#include "TIspellSession.h"
#include "TLineReader.h"
#include "TPersonalWords.h"
#include "TTextCodec.h"
#include "TWordJudge.h"

#include <exception>

TIspellSession::TIspellSession(TWordJudge& AJudge, TPersonalWords& APersonal, const QString& ASeparators,
                               const QList<QChar::Script>& AScripts, const TTextCodec& ACodec, QTextStream& AOut)
    : FJudge(AJudge)
    , FPersonal(APersonal)
    , FWords(ASeparators, AScripts)
    , FCodec(ACodec)
    , FOut(AOut)
{
}

void TIspellSession::Run(TLineReader& AInput)
{
    QByteArray piece;
    bool lineEnds = false;
    // True at first, so that the first piece read is handled as the start of a line.
    bool lineStarts = true;
    bool text = false;
    while (AInput.Next(piece, lineEnds)) {
        // Only a line's first piece can hold a command character; the later pieces of a cut line
        // reuse the value of text that this piece set.
        if (lineStarts)
            text = BeginLine(piece);
        if (text)
            CheckText(piece);
        // The editor waits for this line, whatever happened to the words before it.
        if (lineEnds && text)
            Reply(QString());
        // The next piece begins a new line only if this one ended its line.
        lineStarts = lineEnds;
    }
}

QString TIspellSession::ArgumentOf(const QByteArray& APiece) const
{
    // mid(1) drops the command character, and WordOf trims what is left, so "*  colour " adds
    // "colour".
    return TPersonalWords::WordOf(FCodec.Decode(APiece.mid(1)));
}

bool TIspellSession::BeginLine(QByteArray& APiece)
{
    // An empty line maps to '\0' and falls to default: it is an empty text line, which still gets
    // its closing empty reply.
    switch (APiece.isEmpty() ? '\0' : APiece.at(0)) {
    case '^':
        APiece.remove(0, 1);
        // Counting starts at 1, so "^teh" reports "teh" at offset 1, the "^" included.
        FWords.StartLine(1);
        return true;
    case '!':
        FTerse = true;
        return false;
    case '%':
        FTerse = false;
        FVerbose = false;
        return false;
    case '`':
        FVerbose = true;
        return false;
    case '+':
    case '-':
    case '~':
        return false;
    case '@':
        FPersonal.AddForSession(ArgumentOf(APiece));
        return false;
    case '*':
        FPersonal.Add(ArgumentOf(APiece));
        return false;
    case '&':
        // Only the lower-case form is stored; the list's case rules then accept it capitalised and
        // in capitals as well.
        FPersonal.Add(ArgumentOf(APiece).toLower());
        return false;
    case '#':
        // The protocol has no reply for a failure; the words stay for the next "#".
        FPersonal.Save();
        return false;
    default:
        // A plain text line counts its first character as offset 0.
        FWords.StartLine(0);
        return true;
    }
}

void TIspellSession::CheckText(const QByteArray& APiece)
{
    for (const TLineWord& word : FWords.Words(FCodec.Decode(APiece))) {
        try {
            if (FJudge.IsCorrect(word.Text)) {
                if (!FTerse)
                    Reply(FVerbose ? QStringLiteral("* ") + word.Text : QStringLiteral("*"));
                continue;
            }
            // Suggestions are asked for only when a word is judged wrong.
            const QStringList suggestions = FJudge.Suggest(word.Text);
            // No suggestions gives "# word offset"; otherwise the count comes before the offset,
            // as in "& teh 2 0: the, ten".
            if (suggestions.isEmpty())
                Reply(QStringLiteral("# %1 %2").arg(word.Text, QString::number(word.Offset)));
            else
                Reply(QStringLiteral("& %1 %2 %3: %4")
                          .arg(word.Text, QString::number(suggestions.size()), QString::number(word.Offset),
                               suggestions.join(QLatin1String(", "))));
        } catch (const std::exception&) {
            // Nothing may reach standard error while an editor reads it; the word goes unjudged.
        }
    }
}

void TIspellSession::Reply(const QString& AReply)
{
    FOut << AReply << '\n';
    // Flushed at once, because the editor waits for each reply before it sends more.
    FOut.flush();
}
