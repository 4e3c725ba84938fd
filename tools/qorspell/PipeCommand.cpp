#include "Commands.h"
#include "TIspellSession.h"
#include "TLineReader.h"
#include "PackageSet.h"
#include "TPersonalWords.h"
#include "TTextCodec.h"
#include "TWordJudge.h"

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

int RunPipe(const TCliOptions& AOptions, QTextStream& AOut)
{
    // Everything that can fail does so before the banner, on standard error, where the editor
    // shows it.
    TQORSpellChecker checker;
    LoadPackages(checker, AOptions, TActivation::SpellingUsable);
    TPersonalWords personal(AOptions.Personal, checker);
    TWordJudge judge(checker, personal);
    const TTextCodec codec(AOptions.Encoding);
    TLineReader input(STDIN_FILENO, QStringLiteral("standard input"));

    AOut << IspellVersionLine() << '\n';
    AOut.flush();
    qInstallMessageHandler(DropMessage);
    TIspellSession session(judge, personal, checker.GetWordSeparators(), checker.GetCheckedScripts(), codec, AOut);
    try {
        session.Run(input);
    } catch (const ECliError&) {
        // Standard input broke: the editor is gone.
    }
    return 0;
}
