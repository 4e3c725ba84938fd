#include "SpellDialogs/TQORSpellConfigDialog.h"

#include "SpellConfig/TQORSpellConfigForm.h"

#include <QPointer>

namespace {

// Calls a veto or filter event with the answer preset to true. The handler is called through a
// copy: it may delete the dialog, and with it the stored handler, while it runs.
template <typename THandler, typename TArg>
bool Ask(QObject* ASender, const THandler& AHandler, TArg AArg)
{
    bool result = true;
    if (AHandler) {
        const THandler handler = AHandler;
        handler(ASender, AArg, result);
    }
    return result;
}

} // namespace

TQORSpellConfigDialog::TQORSpellConfigDialog(QObject* AOwner)
    : TQORSpellDialog(AOwner)
{
    SetShowFiles(true);
}

bool TQORSpellConfigDialog::ExecuteWithParent(QWidget* ParentWnd)
{
    if (!SpellChecker())
        return false;
    FExecResult = false;
    // A handler may delete this dialog while its form is open; the form then closes, and
    // nothing of the dialog may be read afterwards.
    const QPointer<TQORSpellConfigDialog> self(this);
    TQORSpellConfigForm::Execute(this, ParentWnd);
    return self && FExecResult;
}

bool TQORSpellConfigDialog::AllowFileAdd(const QString& AFileName)
{
    return Ask<TQORFileAddEvent, const QString&>(this, FOnAddFile, AFileName);
}

bool TQORSpellConfigDialog::AllowFileRemove(TQORDictFile* AFile)
{
    return Ask(this, FOnRemoveFile, AFile);
}

bool TQORSpellConfigDialog::AllowShowFile(TQORDictFile* AFile)
{
    return Ask(this, FOnShowFile, AFile);
}

bool TQORSpellConfigDialog::AllowShowDict(TQORDictionary* ADict)
{
    return Ask(this, FOnShowDict, ADict);
}

void TQORSpellConfigDialog::Modified()
{
    FExecResult = true;
}
