// The smallest application of an installed QorSpell: the default dictionaries, one right and
// one wrong word, and the wrong one found again in an edit widget by the scan controller, with
// the settings dialog linked to the same checker. Exit status 0 only when all of it is right.
#include <SpellChecker/TQORSpellChecker.h>
#include <SpellDialogs/TQORSpellConfigDialog.h>
#include <SpellDialogs/TQORSpellScanDialog.h>
#include <SpellUtils/TQORSpellDemoUtils.h>
#include <platform/Exception.h>

#include <QApplication>
#include <QLineEdit>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    try {
        TQORSpellChecker checker;
        const QString folder = TQORSpellDemoUtils::DefaultDictsFolder();
        checker.Files()->SetFromDir(folder, QStringLiteral("*.oxt"), true);
        checker.OpenAll(false, TQORDictKinds::All());

        const bool right = checker.Spell(QStringLiteral("receive"));
        const bool wrong = checker.Spell(QStringLiteral("recieve"));

        QLineEdit edit(QStringLiteral("We recieve letters"));
        TQORSpellChecker::EnableControl(&edit, &checker);
        TQORSpellScanDialog scan;
        scan.SetSpellChecker(&checker);
        const bool found = scan.Execute(&edit) && scan.ErrorText() == u"recieve";

        TQORSpellConfigDialog settings;
        settings.SetSpellChecker(&checker);
        const bool linked = settings.SpellChecker() == &checker && settings.ShowFiles();

        out << folder << ": receive " << (right ? "correct" : "misspelled") << ", recieve "
            << (wrong ? "correct" : "misspelled") << ", scan " << (found ? "found recieve" : "found nothing")
            << ", settings " << (linked ? "linked" : "not linked") << Qt::endl;
        return right && !wrong && found && linked ? 0 : 1;
    } catch (const Exception& e) {
        QTextStream(stderr) << e.Message() << Qt::endl;
        return 2;
    }
}
