#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>

// Drives the modal settings form from inside its own event loop.
namespace FormDriver {

// The settings form when it is the active modal window, else null.
inline QDialog* OpenForm()
{
    auto* widget = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    return widget && widget->objectName() == u"QORSpellConfigForm" && widget->isVisible() ? widget : nullptr;
}

// Runs AAction on the settings form once it is shown, then closes the form unless the action
// closed it already. Call before Execute; the watch ends when the form appeared.
inline void WhenShown(std::function<void(QDialog* AForm)> AAction)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, AAction] {
        QDialog* form = OpenForm();
        if (!form)
            return;
        timer->stop();
        timer->deleteLater();
        const QPointer<QDialog> guard(form);
        AAction(form);
        if (guard && guard->isVisible())
            guard->reject();
    });
    timer->start();
}

} // namespace FormDriver
