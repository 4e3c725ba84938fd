#pragma once

#include "qorspell_export.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QEvent;
class QWidget;
class TQORHookContext;

// Sees every event of a control before the control does: an event filter on the widget and, for
// a scroll area, on its viewport, where painting and mouse events arrive. A procedure returns
// true when it has handled the event (the control then does not see it, unless the procedure
// delivered it itself through TQORHookContext::CallPrev), false to let it go on.
class QORSPELL_EXPORT TQORWindowProc : public QObject
{
    Q_OBJECT

public:
    using TProc = std::function<bool(QEvent* AEvent, TQORHookContext& AContext)>;

    // Hooks AControl for AOwner; the hook lives no longer than AOwner. One hook per owner and
    // control: hooking again replaces the procedure.
    static void Hook(QWidget* AControl, QObject* AOwner, TProc AProc);
    static void Unhook(QWidget* AControl, QObject* AOwner);

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    friend class TQORHookContext;
    TQORWindowProc(QWidget* AControl, QObject* AOwner, TProc AProc);
    static TQORWindowProc* Find(QWidget* AControl, QObject* AOwner);
    void Install(bool AInstall);

    QPointer<QWidget> FControl;
    QPointer<QWidget> FViewport;
    TProc FProc;
    bool FUnhooked = false;
    // The event that CallPrev is delivering passes this hook untouched; others sent meanwhile (a
    // query from the control's own paintEvent) are the procedure's as always.
    const QEvent* FPassing = nullptr;
};
