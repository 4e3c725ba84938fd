#include "Commands.h"
#include "IspellSession.h"
#include "LineReader.h"
#include "PackageSet.h"
#include "PersonalWords.h"
#include "TextCodec.h"
#include "WordJudge.h"

#include "SpellChecker/TQORSpellChecker.h"

#include <QtGlobal>

#include <unistd.h>

namespace {
// Editors read standard error and output through one pipe: a message would read as a reply.
void DropMessage(QtMsgType, const QMessageLogContext&, const QString&)
{
}
}

QString ToolVersion()
{
    return QStringLiteral(QORSPELL_VERSION);
}

QString IspellVersionLine()
{
    return QStringLiteral("@(#) International Ispell Version 3.2.06 (but really QorSpell %1)").arg(ToolVersion());
}

int RunPipe(const CliOptions& AOptions, QTextStream& AOut)
{
    // Everything that can fail does so before the banner, on standard error, where the editor
    // shows it.
    TQORSpellChecker checker;
    LoadPackages(checker, AOptions, TActivation::SpellingUsable);
    PersonalWords personal(AOptions.personal, checker);
    WordJudge judge(checker, personal);
    const TextCodec codec(AOptions.encoding);
    LineReader input(STDIN_FILENO, QStringLiteral("standard input"));

    AOut << IspellVersionLine() << '\n';
    AOut.flush();
    qInstallMessageHandler(DropMessage);
    IspellSession session(judge, personal, checker.GetWordSeparators(), codec, AOut);
    try {
        session.Run(input);
    } catch (const CliError&) {
        // Standard input broke: the editor is gone.
    }
    return 0;
}
