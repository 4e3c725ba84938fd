#include "Screenshots.h"

#include "EditAccess.h"
#include "MainWindow.h"
#include "SpellWindow.h"

#include "SpellDialogs/TQORSpellScanDialog.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <QTimer>

#include <functional>

namespace {

// Generous: the first checks load the dictionaries.
constexpr int KWaitMs = 10000;

// Runs the event loop until ADone holds or the time is up.
bool WaitFor(const std::function<bool()>& ADone)
{
    const QDeadlineTimer deadline(KWaitMs);
    while (!ADone()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

// Lets pending layouts, checks and repaints happen.
void Settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

QString Save(QWidget* AWidget, const QString& AFolder, const QString& AName)
{
    const QString path = QDir(AFolder).filePath(AName);
    if (!AWidget->grab().save(path, "PNG"))
        return QCoreApplication::translate("Screenshots", "Cannot write %1").arg(path);
    return QString();
}

}

namespace Screenshots {

QString Write(TMainWindow& AWindow, const QString& AFolder)
{
    if (!QDir().mkpath(AFolder))
        return QCoreApplication::translate("Screenshots", "Cannot create the folder %1").arg(AFolder);

    AWindow.show();
    Settle();
    // A long word selected in the letter shows its hyphenation below.
    QWidget* letter = AWindow.Edits().at(1);
    AWindow.activateWindow();
    letter->setFocus();
    EditAccess::Select(letter, QStringLiteral("internationalization"));
    Settle();
    if (QString error = Save(&AWindow, AFolder, QStringLiteral("main-window.png")); !error.isEmpty())
        return error;

    // The settings dialog is modal: it is photographed and closed from inside its own loop.
    QString settingsError = QCoreApplication::translate("Screenshots", "The settings dialog did not open");
    QTimer probe;
    probe.setInterval(50);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        probe.stop();
        Settle();
        settingsError = Save(dialog, AFolder, QStringLiteral("settings.png"));
        dialog->reject();
    });
    probe.start();
    AWindow.ShowSettings();
    probe.stop();
    if (!settingsError.isEmpty())
        return settingsError;

    TSpellWindow* spelling = AWindow.SpellWindow();
    AWindow.CheckSpelling();
    // The window shows an error once the controller reported it, from its timer; without
    // dictionaries it says that it found none.
    if (!WaitFor([spelling] { return spelling->AwaitsAnswer() || spelling->Finished(); }))
        return QCoreApplication::translate("Screenshots", "The spelling window did not report");
    Settle();
    return Save(spelling, AFolder, QStringLiteral("spelling.png"));
}

}
