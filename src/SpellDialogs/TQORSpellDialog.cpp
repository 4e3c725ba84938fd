/*
 * Keeps the dialog's link to a spell checker: SetSpellChecker moves the free notification from the
 * old checker to the new one and then calls SpellCheckerChanged. When the checker is destroyed,
 * Notification clears the link through the same setter, so descendants hear of that change too.
 */
#include "SpellDialogs/TQORSpellDialog.h"

#include "SpellChecker/EQORSpellChecker.h"
#include "SpellChecker/TQORSpellChecker.h"

#include <QApplication>

namespace {
const char* const KSpellCheckerNotLinked = "Spell checker is not linked";
}

TQORSpellDialog::TQORSpellDialog(QObject* AOwner)
    : TComponent(AOwner)
{
}

// A descendant's destructor has already run, so SpellCheckerChanged here is the base's own
// (empty) one: C++ calls no override from a base destructor.
TQORSpellDialog::~TQORSpellDialog()
{
    SetSpellChecker(nullptr);
}

bool TQORSpellDialog::Execute()
{
    return ExecuteWithParent(QApplication::activeWindow());
}

void TQORSpellDialog::SetSpellChecker(TQORSpellChecker* Value)
{
    // Setting the same checker again registers nothing twice and raises no SpellCheckerChanged.
    if (Value == FSpellChecker)
        return;
    if (FSpellChecker)
        RemoveFreeNotification(FSpellChecker);
    FSpellChecker = Value;
    if (FSpellChecker)
        FreeNotification(FSpellChecker);
    SpellCheckerChanged();
}

void TQORSpellDialog::CheckSpellChecker() const
{
    if (!FSpellChecker)
        throw EQORSpellChecker(KSpellCheckerNotLinked);
}

void TQORSpellDialog::SpellCheckerChanged()
{
}

void TQORSpellDialog::Notification(QObject* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    // Cleared through the setter rather than directly, so the free notification is removed and
    // SpellCheckerChanged runs.
    if (Operation == TOperation::opRemove && AComponent == FSpellChecker)
        SetSpellChecker(nullptr);
}
