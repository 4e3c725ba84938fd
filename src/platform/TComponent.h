#pragma once

#include "qorspell_export.h"

#include <QFlags>
#include <QHash>
#include <QMetaObject>
#include <QObject>

class TFiler;

enum TComponentStateFlag : unsigned {
    csLoading = 0x01,
    csReading = 0x02,
    csWriting = 0x04,
    csDestroying = 0x08,
    csDesigning = 0x10,
};
Q_DECLARE_FLAGS(TComponentState, TComponentStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TComponentState)

enum class TOperation { opInsert, opRemove };

// Base of every component: a QObject owned by its Qt parent, with a component state that an
// application (a form designer, a test) may set, free notification, and a hook for extra
// streamed values.
class QORSPELL_EXPORT TComponent : public QObject
{
    Q_OBJECT

public:
    explicit TComponent(QObject* AOwner = nullptr);
    ~TComponent() override;

    TComponentState ComponentState() const { return FComponentState; }
    void SetComponentState(TComponentState AState) { FComponentState = AState; }
    void SetDesigning(bool ADesigning) { FComponentState.setFlag(csDesigning, ADesigning); }

    // Asks for Notification(AComponent, opRemove) when AComponent is destroyed.
    void FreeNotification(QObject* AComponent);
    void RemoveFreeNotification(QObject* AComponent);

    // Streamed values that are not properties (see TFiler::DefineProperty).
    virtual void DefineProperties(TFiler& Filer);

protected:
    // Called after AComponent's destructors ran: compare the pointer, never use it.
    virtual void Notification(QObject* AComponent, TOperation Operation);

private:
    TComponentState FComponentState;
    QHash<QObject*, QMetaObject::Connection> FFreeNotifies;
};
