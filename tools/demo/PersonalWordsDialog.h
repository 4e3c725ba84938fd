#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TQORSpellChecker;

// The demo's "Personal Words" settings: the words of the checker's personal word list, a field
// and Add to put one in, Remove for the selected ones. Every change goes through the checker, so
// the file is written at once and the checked widgets follow; a change another program makes to
// the file shows at once too.
class TPersonalWordsDialog : public QDialog
{
    Q_OBJECT

public:
    TPersonalWordsDialog(TQORSpellChecker& AChecker, QWidget* AParent);

    // The list as the checker has it now.
    void Refresh();

private:
    void AddWord();
    void RemoveSelected();
    void UpdateButtons();

    TQORSpellChecker& FChecker;
    QLabel* FFile;
    QListWidget* FWords;
    QLineEdit* FNewWord;
    QPushButton* FAdd;
    QPushButton* FRemove;
};
