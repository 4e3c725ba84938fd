// qorspell-demo: the library at work in a small application. Three edit widgets are checked as
// the user types; a spelling window walks through their errors; the configuration dialog picks
// the dictionaries; the configuration is kept in the user's store between runs.
//   qorspell-demo                        the window
//   qorspell-demo --screenshot FOLDER    writes its three pictures to FOLDER and exits
#include "DemoSession.h"
#include "MainWindow.h"
#include "Screenshots.h"

#include "SpellChecker/TQORSpellChecker.h"
#include "SpellUtils/TQORSpellDemoUtils.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

namespace {
QtMessageHandler GPreviousHandler = nullptr;

// Offscreen, every raise() and size hint draws a warning that a window system would not: noise
// in the output of a headless set-up, and nothing the demo can do otherwise.
void QuietOffscreen(QtMsgType AType, const QMessageLogContext& AContext, const QString& AMessage)
{
    if (AType == QtWarningMsg && AMessage.startsWith(QLatin1String("This plugin does not support")))
        return;
    GPreviousHandler(AType, AContext, AMessage);
}
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("QorSpell"));
    QApplication::setApplicationName(QStringLiteral("qorspell-demo"));
    QApplication::setApplicationDisplayName(QStringLiteral("QorSpell Demo"));
    QApplication::setApplicationVersion(QStringLiteral(QORSPELL_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("qorspell-demo"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QApplication::translate("main", "Spell checking and hyphenation in Qt edit widgets."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
        QApplication::translate("main", "Write the main window, the settings dialog and the spelling window as PNG files to <folder>, then exit. Nothing is restored or saved."),
        QApplication::translate("main", "folder"));
    const QCommandLineOption dictionaries(QStringLiteral("dictionaries"),
        QApplication::translate("main", "Look for dictionary packages in <folder> instead of the default dictionaries folder."),
        QApplication::translate("main", "folder"));
    parser.addOption(screenshot);
    parser.addOption(dictionaries);
    parser.process(app);

    const bool screenshots = parser.isSet(screenshot);
    if (screenshots && QGuiApplication::platformName() == QLatin1String("offscreen"))
        GPreviousHandler = qInstallMessageHandler(QuietOffscreen);
    // The engine is looked for, as CheckDLL does; but a missing engine is said in the window,
    // which stays usable, rather than ending the demo before it is seen.
    TQORSpellChecker checker;
    TDemoSession session(checker, parser.isSet(dictionaries) ? parser.value(dictionaries)
                                                             : TQORSpellDemoUtils::DefaultDictsFolder());
    session.Start(!screenshots);

    TMainWindow window(checker, session);
    if (screenshots) {
        window.SetSaveOnClose(false);
        const QString folder = QDir(parser.value(screenshot)).absolutePath();
        if (const QString error = Screenshots::Write(window, folder); !error.isEmpty()) {
            QTextStream(stderr) << error << Qt::endl;
            return 1;
        }
        QTextStream(stdout) << QApplication::translate("main", "Screenshots written to %1").arg(folder) << Qt::endl;
        return 0;
    }
    window.RestorePreferences();
    window.show();
    return app.exec();
}
