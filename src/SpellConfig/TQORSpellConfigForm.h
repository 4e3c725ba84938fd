#pragma once

#include "qorspell_export.h"

#include <QDialog>
#include <QMetaObject>
#include <QPointer>
#include <QString>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TQORDictFile;
class TQORDictionary;
class TQORSpellChecker;
class TQORSpellConfigDialog;

// The settings window of TQORSpellConfigDialog: the checker's package files and dictionaries,
// each row with a check box that mirrors the object's Active state. Every change goes straight
// to the checker; the only button that ends the window is Close.
//
// The layout is built from Qt layouts in pixels at 96 dpi, scaled by the screen's logical dpi,
// and the window can be resized. Application handlers that the form runs may delete files,
// dictionaries, the checker or the dialog: rows hold guarded references and every step looks
// again after running application code. Without a checker the lists are emptied and disabled
// and only Close is left; without its dialog the form closes.
class QORSPELL_EXPORT TQORSpellConfigForm : public QDialog
{
    Q_OBJECT

public:
    // Creates the form for ADlg, shows it modally over AParent and destroys it, also when an
    // error is raised.
    static void Execute(TQORSpellConfigDialog* ADlg, QWidget* AParent = nullptr);

    ~TQORSpellConfigForm() override;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    class TFileRow;
    class TDictRow;

    explicit TQORSpellConfigForm(QWidget* AParent);

    void CreateComponents();
    void Init(TQORSpellConfigDialog* ADlg);
    void UpdateView();
    void UpdateFiles();
    void UpdateDicts();
    static QString LocalesToStr(const TQORDictionary* ADict);
    void Modified();

    void AddButtonClick();
    void RemoveButtonClick();
    void FilesViewDblClick();
    void FilesViewSelectItem();
    void FilesViewItemChecked(QTreeWidgetItem* AItem, int AColumn);
    void DictsViewItemChecked(QTreeWidgetItem* AItem, int AColumn);

    // The dialog's checker while both exist; watches it, so that its destruction empties the form.
    TQORSpellChecker* Checker();
    void Watch(TQORSpellChecker* AChecker);
    TQORDictFile* FileOf(const QTreeWidgetItem* AItem);
    TQORDictionary* DictOf(const QTreeWidgetItem* AItem);
    QTreeWidgetItem* SelectedFileRow() const;
    // Runs the file chooser on FFileName; the chosen path, or empty.
    QString ChooseFile();
    void ShowError(const QString& AMessage);
    // Runs a handler of a user action; what it raises is shown and the form goes on, since an
    // error must not leave the event loop.
    template <typename TAction> void Guarded(TAction AAction);

    QPointer<TQORSpellConfigDialog> FDialog;
    QPointer<TQORSpellChecker> FChecker;
    QMetaObject::Connection FCheckerWatch;
    bool FUpdating = false;
    // The file chooser's file name, kept for the life of the form.
    QString FFileName;

    QWidget* ClientPanel = nullptr;
    QWidget* FilesPanel = nullptr;
    QTreeWidget* FilesView = nullptr;
    QTreeWidget* DictsView = nullptr;
    QWidget* ButtonsPanel = nullptr;
    QPushButton* AddButton = nullptr;
    QPushButton* RemoveButton = nullptr;
    QPushButton* CloseButton = nullptr;
};
