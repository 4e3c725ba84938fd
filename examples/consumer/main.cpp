// The smallest application of an installed QorSpell: the default dictionaries, one right and
// one wrong word. Exit status 0 only when both verdicts are right.
#include <SpellChecker/TQORSpellChecker.h>
#include <SpellUtils/TQORSpellDemoUtils.h>
#include <platform/Exception.h>

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    try {
        TQORSpellChecker checker;
        const QString folder = TQORSpellDemoUtils::DefaultDictsFolder();
        checker.Files()->SetFromDir(folder, QStringLiteral("*.oxt"), true);
        checker.OpenAll(false, TQORDictKinds::All());

        const bool right = checker.Spell(QStringLiteral("receive"));
        const bool wrong = checker.Spell(QStringLiteral("recieve"));
        out << folder << ": receive " << (right ? "correct" : "misspelled") << ", recieve "
            << (wrong ? "correct" : "misspelled") << Qt::endl;
        return right && !wrong ? 0 : 1;
    } catch (const Exception& e) {
        QTextStream(stderr) << e.Message() << Qt::endl;
        return 2;
    }
}
