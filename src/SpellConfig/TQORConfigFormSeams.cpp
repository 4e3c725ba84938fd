#include "SpellConfig/TQORConfigFormSeams.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>

TQORConfigFormSeams::TChooseFile TQORConfigFormSeams::ChooseFile;
TQORConfigFormSeams::TShowError TQORConfigFormSeams::ShowError;

QString TQORConfigFormSeams::DefaultChooseFile(QWidget* AParent, const TFileRequest& ARequest)
{
    // On the heap and guarded: the form that parents it may be closed and deleted while the
    // chooser runs its own event loop.
    const QPointer<QFileDialog> dialog = new QFileDialog(AParent, QString(), ARequest.Directory, ARequest.Filter);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setDefaultSuffix(ARequest.DefaultSuffix);
    if (!ARequest.FileName.isEmpty())
        dialog->selectFile(ARequest.FileName);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return {};
    const QString path = accepted ? dialog->selectedFiles().value(0) : QString();
    delete dialog.data();
    return path;
}

void TQORConfigFormSeams::DefaultShowError(QWidget* AParent, const QString& AMessage)
{
    QMessageBox::critical(AParent, QCoreApplication::applicationName(), AMessage);
}
