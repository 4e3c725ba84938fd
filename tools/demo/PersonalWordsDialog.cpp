/*
 * Lists the checker's personal words and lets the user add and remove them. Every change goes
 * through the checker, after which Refresh rebuilds the list from the checker's word list, so the
 * widget keeps no copy of its own; the checker's SpellChanged signal triggers the same rebuild.
 * UpdateButtons enables the field and both buttons only while the checker can take words, and runs
 * on each text or selection change and after each rebuild.
 */
#include "PersonalWordsDialog.h"

#include "SpellChecker/TQORPersonalWords.h"
#include "SpellChecker/TQORSpellChecker.h"
#include "platform/Exception.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

TPersonalWordsDialog::TPersonalWordsDialog(TQORSpellChecker& AChecker, QWidget* AParent)
    : QDialog(AParent)
    , FChecker(AChecker)
    , FFile(new QLabel(this))
    , FWords(new QListWidget(this))
    , FNewWord(new QLineEdit(this))
    , FAdd(new QPushButton(tr("&Add"), this))
    , FRemove(new QPushButton(tr("&Remove"), this))
{
    setWindowTitle(tr("Personal Words"));
    // Object names let findChild reach the dialog and its widgets by name.
    setObjectName(QStringLiteral("personalWords"));
    FWords->setObjectName(QStringLiteral("words"));
    FNewWord->setObjectName(QStringLiteral("newWord"));
    FAdd->setObjectName(QStringLiteral("add"));
    FRemove->setObjectName(QStringLiteral("remove"));
    FFile->setWordWrap(true);
    FFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Extended selection lets Remove take several words at once.
    FWords->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FWords->setAccessibleName(tr("Your words"));
    FNewWord->setPlaceholderText(tr("New word"));
    FNewWord->setAccessibleName(tr("New word"));
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(FFile, 0, 0, 1, 2);
    grid->addWidget(FNewWord, 1, 0);
    grid->addWidget(FAdd, 1, 1);
    // The list spans rows 2 and 3 and only row 3 stretches, so Remove stays at the top beside a
    // growing list.
    grid->addWidget(FWords, 2, 0, 2, 1);
    grid->addWidget(FRemove, 2, 1, Qt::AlignTop);
    grid->addWidget(close, 4, 0, 1, 2);
    grid->setRowStretch(3, 1);

    connect(FAdd, &QPushButton::clicked, this, &TPersonalWordsDialog::AddWord);
    connect(FNewWord, &QLineEdit::returnPressed, this, &TPersonalWordsDialog::AddWord);
    connect(FRemove, &QPushButton::clicked, this, &TPersonalWordsDialog::RemoveSelected);
    connect(FNewWord, &QLineEdit::textChanged, this, &TPersonalWordsDialog::UpdateButtons);
    connect(FWords, &QListWidget::itemSelectionChanged, this, &TPersonalWordsDialog::UpdateButtons);
    // Close has the reject role, so the button and Escape end the dialog the same way.
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Another program's change to the file, read again by the list, reaches the checker.
    connect(&FChecker, &TQORSpellBase::SpellChanged, this, &TPersonalWordsDialog::Refresh);

    Refresh();
    resize(QSize(fontMetrics().averageCharWidth() * 50, fontMetrics().lineSpacing() * 22));
}

void TPersonalWordsDialog::Refresh()
{
    // Cleared first, so each refresh starts empty and the selection is lost.
    FWords->clear();
    const TQORPersonalWords* list = FChecker.PersonalWords();
    // A null list means the feature is off, and a non-empty error means the list exists but cannot
    // be used; only otherwise are the words shown.
    if (!list) {
        FFile->setText(tr("The personal word list is off."));
    } else if (!list->Error().isEmpty()) {
        FFile->setText(tr("The word list cannot be used: %1").arg(list->Error()));
    } else {
        FFile->setText(tr("Stored in %1, shared by your applications.").arg(list->FileName()));
        FWords->addItems(list->Words());
    }
    UpdateButtons();
}

void TPersonalWordsDialog::UpdateButtons()
{
    // When the checker cannot add words everything is disabled, Remove included.
    const bool usable = FChecker.CanAddWord();
    FNewWord->setEnabled(usable);
    // Spaces alone do not enable Add, just as AddWord trims them.
    FAdd->setEnabled(usable && !FNewWord->text().trimmed().isEmpty());
    FRemove->setEnabled(usable && !FWords->selectedItems().isEmpty());
}

void TPersonalWordsDialog::AddWord()
{
    const QString word = FNewWord->text().trimmed();
    // Return in an empty field does nothing, because returnPressed arrives even while Add is
    // disabled.
    if (word.isEmpty())
        return;
    try {
        FChecker.AddWord(word);
    } catch (const Exception& e) {
        QMessageBox::warning(this, windowTitle(), e.Message());
    }
    // The field is cleared and the list rebuilt even after a failure, so the list shows what the
    // checker holds.
    FNewWord->clear();
    Refresh();
    // The new word is selected only when the rebuilt list holds it exactly as typed; a word the
    // checker did not keep selects nothing.
    if (const QList<QListWidgetItem*> found = FWords->findItems(word, Qt::MatchExactly); !found.isEmpty())
        FWords->setCurrentItem(found.first());
}

void TPersonalWordsDialog::RemoveSelected()
{
    // The texts are copied before any removal: should RemoveWord lead to SpellChanged, Refresh
    // clears the list and deletes its items.
    QStringList words;
    for (const QListWidgetItem* item : FWords->selectedItems())
        words.append(item->text());
    try {
        // The first failure stops the loop; words removed before it stay removed, and the refresh
        // shows the result.
        for (const QString& word : std::as_const(words))
            FChecker.RemoveWord(word);
    } catch (const Exception& e) {
        QMessageBox::warning(this, windowTitle(), e.Message());
    }
    Refresh();
}
