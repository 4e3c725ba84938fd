// The one setup fact that speaks to the user, with a message box in a widget application: apart
// from the others, which need Qt Core alone.
#include "SpellUtils/TQORSpellDemoUtils.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

void TQORSpellDemoUtils::CheckDLL()
{
    if (FIsSupported)
        return;
    const QString message = FDllName + QLatin1String(" not found. Please copy dll ")
                            + QLatin1String("from your QOR installation folders.");
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QMessageBox::critical(nullptr, QCoreApplication::applicationName(), message);
    else
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    // Orderly: static destructors, and so the package's shutdown, still run.
    std::exit(0);
}
