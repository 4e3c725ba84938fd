/*
 * Provides the settings dialog interface as a plain modal QDialog with a label showing the initial
 * folder, plus OK and Cancel buttons. ExecuteWithParent builds the dialog anew on each call and
 * returns true only when it is accepted. The folder is only held and shown in that label.
 */
#pragma once
// TEMPORARY stand-in until the config branch is merged; deleted then.
#include "SpellDialogs/TQORSpellDialog.h"
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>
#include <QDialogButtonBox>
class TQORSpellConfigDialog : public TQORSpellDialog
{
public:
    explicit TQORSpellConfigDialog(QObject* AOwner = nullptr) : TQORSpellDialog(AOwner) {}
    using TQORSpellDialog::Execute;
    bool ExecuteWithParent(QWidget* ParentWnd) override
    {
        QDialog d(ParentWnd);
        d.setWindowTitle("Stub settings");
        auto* l = new QVBoxLayout(&d);
        l->addWidget(new QLabel("stub: " + FInitialDir));
        auto* b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QObject::connect(b, &QDialogButtonBox::accepted, &d, &QDialog::accept);
        QObject::connect(b, &QDialogButtonBox::rejected, &d, &QDialog::reject);
        l->addWidget(b);
        // exec() runs a nested event loop, which is how Screenshots finds the dialog through
        // activeModalWidget and rejects it.
        return d.exec() == QDialog::Accepted;
    }
    QString InitialDir() const { return FInitialDir; }
    void SetInitialDir(const QString& A) { FInitialDir = A; }
private:
    QString FInitialDir;
};
