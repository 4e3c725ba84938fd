/*
 * Tracks each watched object by its destroyed-signal connection and calls Notification when that
 * object dies; the remaining connections are cut when this component goes.
 */
#include "platform/TComponent.h"

TComponent::TComponent(QObject* AOwner)
    : QObject(AOwner)
{
}

TComponent::~TComponent()
{
    for (const QMetaObject::Connection& c : std::as_const(FFreeNotifies))
        QObject::disconnect(c);
}

void TComponent::FreeNotification(QObject* AComponent)
{
    // Null, this component itself and objects already watched are ignored.
    if (!AComponent || AComponent == this || FFreeNotifies.contains(AComponent))
        return;
    FFreeNotifies.insert(AComponent, connect(AComponent, &QObject::destroyed, this, [this](QObject* gone) {
        // The entry is dropped first, so the map keeps no dead key while Notification runs.
        FFreeNotifies.remove(gone);
        Notification(gone, TOperation::opRemove);
    }));
}

void TComponent::RemoveFreeNotification(QObject* AComponent)
{
    const auto it = FFreeNotifies.constFind(AComponent);
    if (it == FFreeNotifies.constEnd())
        return;
    QObject::disconnect(*it);
    FFreeNotifies.erase(it);
}

void TComponent::DefineProperties(TFiler&)
{
}

void TComponent::Notification(QObject*, TOperation)
{
}
