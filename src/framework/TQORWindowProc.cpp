#include "framework/TQORWindowProc.h"

#include "framework/TQORHookContext.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QScopeGuard>

TQORWindowProc::TQORWindowProc(QWidget* AControl, QObject* AOwner, TProc AProc)
    : QObject(AOwner)
    , FControl(AControl)
    , FProc(std::move(AProc))
{
    if (auto* area = qobject_cast<QAbstractScrollArea*>(AControl))
        FViewport = area->viewport();
    Install(true);
}

void TQORWindowProc::Install(bool AInstall)
{
    for (QWidget* target : {FControl.data(), FViewport.data()}) {
        if (!target)
            continue;
        if (AInstall)
            target->installEventFilter(this);
        else
            target->removeEventFilter(this);
    }
}

TQORWindowProc* TQORWindowProc::Find(QWidget* AControl, QObject* AOwner)
{
    for (auto* hook : AOwner->findChildren<TQORWindowProc*>(Qt::FindDirectChildrenOnly))
        if (hook->FControl == AControl)
            return hook;
    return nullptr;
}

void TQORWindowProc::Hook(QWidget* AControl, QObject* AOwner, TProc AProc)
{
    if (TQORWindowProc* hook = Find(AControl, AOwner)) {
        hook->FProc = std::move(AProc);
        return;
    }
    new TQORWindowProc(AControl, AOwner, std::move(AProc));
}

void TQORWindowProc::Unhook(QWidget* AControl, QObject* AOwner)
{
    if (TQORWindowProc* hook = Find(AControl, AOwner)) {
        // Unhooking may happen inside the hook's own procedure: stop it now, free it (and the
        // procedure, which may be running) later.
        hook->Install(false);
        hook->FControl = nullptr;
        hook->FViewport = nullptr;
        hook->FUnhooked = true;
        hook->deleteLater();
    }
}

bool TQORWindowProc::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (FUnhooked || AEvent == FPassing || !FProc)
        return false;
    TQORHookContext context(*this, AWatched);
    return FProc(AEvent, context);
}

void TQORHookContext::CallPrev(QEvent* AEvent)
{
    // Delivered again from the start, so the widget's own filters (a scroll area filters its
    // viewport) see it; this hook lets it pass meanwhile.
    const QEvent* outer = std::exchange(FHook.FPassing, AEvent);
    const auto done = qScopeGuard([this, outer] { FHook.FPassing = outer; });
    QCoreApplication::sendEvent(FReceiver, AEvent);
}
