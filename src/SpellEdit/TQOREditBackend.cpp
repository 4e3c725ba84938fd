#include "SpellEdit/TQOREditBackend.h"

#include "SpellEdit/TQORLineEditBackend.h"
#include "SpellEdit/TQORTextDocumentBackend.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

TQOREditBackend::TQOREditBackend(QWidget* AEdit)
    : FEdit(AEdit)
    , FMetaObject(AEdit->metaObject())
{
}

TQOREditBackend::~TQOREditBackend() = default;

std::unique_ptr<TQOREditBackend> TQOREditBackend::Create(QWidget* AEdit)
{
    if (auto* edit = qobject_cast<QLineEdit*>(AEdit))
        return std::make_unique<TQORLineEditBackend>(edit);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(AEdit))
        return std::make_unique<TQORTextDocumentBackend<QPlainTextEdit>>(edit);
    if (auto* edit = qobject_cast<QTextEdit*>(AEdit))
        return std::make_unique<TQORTextDocumentBackend<QTextEdit>>(edit);
    return nullptr;
}

bool TQOREditBackend::Supports(const QWidget* AEdit)
{
    return qobject_cast<const QLineEdit*>(AEdit) || qobject_cast<const QPlainTextEdit*>(AEdit)
           || qobject_cast<const QTextEdit*>(AEdit);
}
