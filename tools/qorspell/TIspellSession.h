#pragma once

#include "TLineWords.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QTextStream>

class TLineReader;
class TPersonalWords;
class TTextCodec;
class TWordJudge;

// The ispell pipe protocol as editors speak it, after the version banner. A line that starts
// with "^" is text after that character; "!" and "%" turn terse mode on and off, "`" turns on
// verbose mode; "+", "-" and "~" (parsing modes) are accepted and change nothing; "@word"
// accepts a word until the end, "*word" adds it to the personal word list and "&word" its
// lower-case form, "#" saves that list. Commands get no reply. Any other line is text. Each
// word of a text line gets one reply: "*" when correct (none in terse mode; "* word" in
// verbose mode), "& word count offset: suggestion, ..." or "# word offset" when not; offsets
// count characters from the line's start, the "^" included. Words that are not checked
// (addresses, words with digits, words of none of AScripts) get no reply. An empty line ends
// each text line's replies. Replies are flushed as they are written.
class TIspellSession
{
public:
    TIspellSession(TWordJudge& AJudge, TPersonalWords& APersonal, const QString& ASeparators,
                   const QList<QChar::Script>& AScripts, const TTextCodec& ACodec, QTextStream& AOut);

    // Answers every line of AInput until its end.
    void Run(TLineReader& AInput);

private:
    // Carries out a command line, or strips the "^" of a text line; true for text.
    bool BeginLine(QByteArray& APiece);
    void CheckText(const QByteArray& APiece);
    void Reply(const QString& AReply);
    QString ArgumentOf(const QByteArray& APiece) const;

    TWordJudge& FJudge;
    TPersonalWords& FPersonal;
    TLineWords FWords;
    const TTextCodec& FCodec;
    QTextStream& FOut;
    bool FTerse = false;
    bool FVerbose = false;
};
