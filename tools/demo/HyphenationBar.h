#pragma once

#include <QWidget>

class QLabel;
class TQORSpellChecker;

// Shows the hyphenation points of the word the user selected (or the word at the caret) in
// the edit widget that has the focus.
class THyphenationBar : public QWidget
{
    Q_OBJECT

public:
    THyphenationBar(TQORSpellChecker& AChecker, QWidget* AParent = nullptr);

    // Follows the selection of this edit widget while it has the focus.
    void Watch(QWidget* AEdit);
    void ShowWord(const QString& AWord);

private:
    void Update(QWidget* AEdit);

    TQORSpellChecker& FChecker;
    QLabel* FResult;
};
