/*
 * Picks the backend for an edit widget by its class and holds what all backends share: a guarded
 * pointer to the widget and the widget's meta-object as it was at construction. Create and
 * Supports both go through KindOf, so a widget is supported exactly when Create can build a
 * backend for it.
 */
#include "SpellEdit/TQOREditBackend.h"

#include "SpellEdit/TQORLineEditBackend.h"
#include "SpellEdit/TQORTextDocumentBackend.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

// The meta-object is taken while the widget is still its full class; IsIntact compares against it
// to notice when only QWidget's destructor is left.
TQOREditBackend::TQOREditBackend(QWidget* AEdit)
    : FEdit(AEdit)
    , FMetaObject(AEdit->metaObject())
{
}

TQOREditBackend::~TQOREditBackend() = default;

void TQOREditBackend::Detach()
{
    // The guard reads null once the widget is gone, and then nothing is disconnected.
    if (FEdit)
        QObject::disconnect(FEdit, nullptr, this, nullptr);
}

namespace {

enum class TEditKind { ekNone, ekLine, ekPlain, ekRich };

// The one place that tells the kinds apart, for Create and Supports alike.
TEditKind KindOf(const QWidget* AEdit)
{
    if (qobject_cast<const QLineEdit*>(AEdit))
        return TEditKind::ekLine;
    if (qobject_cast<const QPlainTextEdit*>(AEdit))
        return TEditKind::ekPlain;
    if (qobject_cast<const QTextEdit*>(AEdit))
        return TEditKind::ekRich;
    return TEditKind::ekNone;
}

}

std::unique_ptr<TQOREditBackend> TQOREditBackend::Create(QWidget* AEdit)
{
    switch (KindOf(AEdit)) {
    case TEditKind::ekLine:
        return std::make_unique<TQORLineEditBackend>(static_cast<QLineEdit*>(AEdit));
    case TEditKind::ekPlain:
        return std::make_unique<TQORTextDocumentBackend<QPlainTextEdit>>(static_cast<QPlainTextEdit*>(AEdit));
    case TEditKind::ekRich:
        return std::make_unique<TQORTextDocumentBackend<QTextEdit>>(static_cast<QTextEdit*>(AEdit));
    case TEditKind::ekNone:
        break;
    }
    return nullptr;
}

bool TQOREditBackend::Supports(const QWidget* AEdit)
{
    return KindOf(AEdit) != TEditKind::ekNone;
}
