/*
 * Shows the dictionary files and dictionaries of the checker reached through a
 * TQORSpellConfigDialog as two check lists, and lets the user add, re-point, remove and switch
 * them on or off. Every change ends in UpdateView, which rereads the checker and rewrites the rows
 * in place, while FUpdating stops the refresh from re-entering itself or taking its own row
 * changes for clicks. Each user handler runs through Guarded, which turns a thrown std::exception
 * into an error box. The dialog's hooks are application code, so after each one the checker and
 * objects are looked up again through guarded pointers.
 */
#include "SpellConfig/TQORSpellConfigForm.h"

#include "SpellChecker/TQORDictFile.h"
#include "SpellChecker/TQORDictionary.h"
#include "SpellChecker/TQORSpellChecker.h"
#include "SpellConfig/TQORConfigFormSeams.h"
#include "SpellDialogs/TQORSpellConfigDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The layout in pixels at 96 dpi.
constexpr int KDesignDpi = 96;
// Each size here is scaled by logicalDpiY / 96 in CreateComponents: at 144 dpi this width of 509
// becomes qRound(763.5) = 764.
constexpr int KClientWidth = 509;
constexpr int KClientHeight = 315;
constexpr int KMinWidth = 400;
constexpr int KMinHeight = 260;
constexpr int KFilesBandHeight = 129;
constexpr int KButtonsWidth = 110;
constexpr int KListMargin = 8;
constexpr int KNameColumnWidth = 150;
constexpr int KButtonLeft = 4;
constexpr int KButtonTop = 8;
constexpr int KButtonWidth = 94;
constexpr int KButtonHeight = 25;
constexpr int KButtonSpacing = 6;
constexpr int KButtonBottom = 8;

// Rows can be selected and checked but never edited or expanded.
constexpr Qt::ItemFlags KRowFlags =
    Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;

// Suspends a list's redrawing for a batch of row changes; resumed also on error.
class TRedrawSuspension
{
public:
    // Redrawing resumes in the destructor, so a refresh that throws still leaves the list
    // painting.
    explicit TRedrawSuspension(QWidget* AWidget) : FWidget(AWidget) { FWidget->setUpdatesEnabled(false); }
    ~TRedrawSuspension() { FWidget->setUpdatesEnabled(true); }
    TRedrawSuspension(const TRedrawSuspension&) = delete;
    TRedrawSuspension& operator=(const TRedrawSuspension&) = delete;

private:
    QWidget* FWidget;
};

// The text after the last path separator.
QString FileNamePart(const QString& APath)
{
    // With no separator lastIndexOf gives -1 and the whole text is returned: "/dicts/en.oxt" gives
    // "en.oxt", and "en.oxt" stays as it is.
    return APath.mid(APath.lastIndexOf(QLatin1Char('/')) + 1);
}

Qt::CheckState CheckStateOf(bool AChecked)
{
    return AChecked ? Qt::Checked : Qt::Unchecked;
}

QTreeWidget* CreateList(QWidget* AParent, const QString& AName, const QString& ANameColumn,
                        const QString& ASecondColumn, int ANameWidth)
{
    auto* list = new QTreeWidget(AParent);
    list->setObjectName(AName);
    list->setAccessibleName(ANameColumn);
    list->setColumnCount(2);
    list->setHeaderLabels({ANameColumn, ASecondColumn});
    // Flat lists: no root decoration or expanding, one row per object.
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->header()->setStretchLastSection(true);
    // Only the first column gets a width; the second stretches over the rest.
    list->header()->resizeSection(0, ANameWidth);
    return list;
}

QPushButton* CreateButton(QWidget* AParent, const QString& AName, const QString& AText, QSize ASize)
{
    auto* button = new QPushButton(AText, AParent);
    button->setObjectName(AName);
    button->setAccessibleName(AText);
    // Without auto-default, a focused Add or Remove does not take over Return, which stays with
    // Close.
    button->setAutoDefault(false);
    button->setFixedSize(ASize);
    return button;
}

} // namespace

// A row of FilesView: the file it lists, guarded, and the check mark it last showed, so that a
// change of the check box can be told from other changes of the row.
class TQORSpellConfigForm::TFileRow : public QTreeWidgetItem
{
public:
    explicit TFileRow(QTreeWidget* AView) : QTreeWidgetItem(AView) { setFlags(KRowFlags); }

    void Show(TQORDictFile* AFile)
    {
        File = AFile;
        // Checked is recorded before the check state is set, so the itemChanged this raises
        // compares equal and is not taken for a click.
        Checked = AFile->Active();
        setText(0, FileNamePart(AFile->FileName()));
        setCheckState(0, CheckStateOf(Checked));
        setText(1, AFile->FileName());
    }

    QPointer<TQORDictFile> File;
    bool Checked = false;
};

// A row of DictsView: the dictionary, as a pointer that reads null once it is destroyed.
class TQORSpellConfigForm::TDictRow : public QTreeWidgetItem
{
public:
    explicit TDictRow(QTreeWidget* AView) : QTreeWidgetItem(AView) { setFlags(KRowFlags); }

    void Show(TQORDictionary* ADict)
    {
        Dict = ADict;
        Checked = ADict->Active();
        setText(0, ADict->Name());
        setCheckState(0, CheckStateOf(Checked));
        setText(1, LocalesToStr(ADict));
    }

    QPointer<TQORDictionary> Dict;
    bool Checked = false;
};

TQORSpellConfigForm::TQORSpellConfigForm(QWidget* AParent)
    : QDialog(AParent)
{
    CreateComponents();
}

TQORSpellConfigForm::~TQORSpellConfigForm()
{
    // The lists and buttons are destroyed after this part of the form: their last signals
    // (a selection that ends with the list) must not reach handlers of a form that is gone.
    FUpdating = true;
    disconnect(FCheckerWatch);
    // These five, the checker watch and the dialog's destroyed signal are the connections made to
    // this form.
    for (QObject* sender : std::initializer_list<QObject*>{FilesView, DictsView, AddButton, RemoveButton, CloseButton})
        sender->disconnect(this);
    if (FDialog)
        FDialog->disconnect(this);
}

void TQORSpellConfigForm::CreateComponents()
{
    const qreal scale = qreal(logicalDpiY()) / KDesignDpi;
    const auto px = [scale](int AValue) { return qRound(AValue * scale); };

    setObjectName(QStringLiteral("QORSpellConfigForm"));
    setWindowTitle(tr("Spelling check settings"));
    setSizeGripEnabled(false);
    setMinimumSize(px(KMinWidth), px(KMinHeight));
    resize(px(KClientWidth), px(KClientHeight));

    ClientPanel = new QWidget(this);
    ClientPanel->setObjectName(QStringLiteral("ClientPanel"));
    FilesPanel = new QWidget(ClientPanel);
    FilesPanel->setObjectName(QStringLiteral("FilesPanel"));
    FilesPanel->setFixedHeight(px(KFilesBandHeight));
    FilesView = CreateList(FilesPanel, QStringLiteral("FilesView"), tr("Dictionary files"), tr("Path"), px(KNameColumnWidth));
    DictsView = CreateList(ClientPanel, QStringLiteral("DictsView"), tr("Dictionaries"), tr("Languages"), px(KNameColumnWidth));

    ButtonsPanel = new QWidget(this);
    ButtonsPanel->setObjectName(QStringLiteral("ButtonsPanel"));
    ButtonsPanel->setFixedWidth(px(KButtonsWidth));
    const QSize buttonSize(px(KButtonWidth), px(KButtonHeight));
    AddButton = CreateButton(ButtonsPanel, QStringLiteral("AddButton"), tr("Add"), buttonSize);
    RemoveButton = CreateButton(ButtonsPanel, QStringLiteral("RemoveButton"), tr("Remove"), buttonSize);
    CloseButton = CreateButton(ButtonsPanel, QStringLiteral("CloseButton"), tr("Close"), buttonSize);
    // Return in a list closes the form, as the one button that ends it.
    CloseButton->setDefault(true);

    auto* filesLayout = new QVBoxLayout(FilesPanel);
    filesLayout->setContentsMargins(px(KListMargin), px(KListMargin), px(KListMargin), 0);
    filesLayout->addWidget(FilesView);

    auto* clientLayout = new QVBoxLayout(ClientPanel);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);
    clientLayout->addWidget(FilesPanel);
    auto* dictsLayout = new QVBoxLayout;
    dictsLayout->setContentsMargins(px(KListMargin), px(KListMargin), px(KListMargin), px(KListMargin));
    dictsLayout->addWidget(DictsView);
    clientLayout->addLayout(dictsLayout, 1);

    auto* buttonsLayout = new QVBoxLayout(ButtonsPanel);
    // The right margin takes whatever is left beside the button: 110 - 4 - 94 = 12 at 96 dpi, so
    // the margins and button fill the panel width exactly.
    const int buttonsRight = px(KButtonsWidth) - px(KButtonLeft) - buttonSize.width();
    buttonsLayout->setContentsMargins(px(KButtonLeft), px(KButtonTop), buttonsRight, px(KButtonBottom));
    buttonsLayout->setSpacing(px(KButtonSpacing));
    buttonsLayout->addWidget(AddButton);
    buttonsLayout->addWidget(RemoveButton);
    buttonsLayout->addStretch(1);
    buttonsLayout->addWidget(CloseButton);

    auto* formLayout = new QHBoxLayout(this);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(0);
    formLayout->addWidget(ClientPanel, 1);
    formLayout->addWidget(ButtonsPanel);

    // The dictionary list comes before the file panel, the buttons after both.
    setTabOrder(DictsView, FilesView);
    setTabOrder(FilesView, AddButton);
    setTabOrder(AddButton, RemoveButton);
    setTabOrder(RemoveButton, CloseButton);
    DictsView->setFocus();

    // Each handler runs inside Guarded, so an exception from a checker or hook call ends as an
    // error box instead of leaving the slot.
    connect(AddButton, &QPushButton::clicked, this, [this] { Guarded([this] { AddButtonClick(); }); });
    connect(RemoveButton, &QPushButton::clicked, this, [this] { Guarded([this] { RemoveButtonClick(); }); });
    // Close only rejects; the form has no accept path.
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(FilesView, &QTreeWidget::itemDoubleClicked, this, [this] { Guarded([this] { FilesViewDblClick(); }); });
    connect(FilesView, &QTreeWidget::itemSelectionChanged, this, [this] { Guarded([this] { FilesViewSelectItem(); }); });
    connect(FilesView, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* AItem, int AColumn) {
        Guarded([=, this] { FilesViewItemChecked(AItem, AColumn); });
    });
    connect(DictsView, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* AItem, int AColumn) {
        Guarded([=, this] { DictsViewItemChecked(AItem, AColumn); });
    });
    // The filter turns Delete in the file list into Remove; see eventFilter.
    FilesView->installEventFilter(this);
}

void TQORSpellConfigForm::Execute(TQORSpellConfigDialog* ADlg, QWidget* AParent)
{
    // Guarded: application code may delete the form (or its parent, and so the form) while it
    // is open.
    const QPointer<TQORSpellConfigForm> form = new TQORSpellConfigForm(AParent);
    // The guard deletes the form when exec returns or throws; if it was deleted meanwhile, the
    // pointer reads null and deleting null does nothing.
    const auto destroy = qScopeGuard([&form] { delete form.data(); });
    form->Init(ADlg);
    form->exec();
}

void TQORSpellConfigForm::Init(TQORSpellConfigDialog* ADlg)
{
    FDialog = ADlg;
    // Nothing is left to report to once the dialog is gone.
    connect(ADlg, &QObject::destroyed, this, &QDialog::reject);
    if (!ADlg->Caption().isEmpty())
        setWindowTitle(ADlg->Caption());
    // Without ShowFiles the file band and its two buttons are hidden, leaving only the dictionary
    // list.
    FilesPanel->setVisible(ADlg->ShowFiles());
    AddButton->setVisible(ADlg->ShowFiles());
    RemoveButton->setVisible(ADlg->ShowFiles());
    UpdateView();
}

TQORSpellChecker* TQORSpellConfigForm::Checker()
{
    // The checker is read through the dialog at every call, since the dialog may by now point to
    // another one or none; a change re-arms the destruction watch.
    TQORSpellChecker* checker = FDialog ? FDialog->SpellChecker() : nullptr;
    if (checker != FChecker.data())
        Watch(checker);
    return checker;
}

void TQORSpellConfigForm::Watch(TQORSpellChecker* AChecker)
{
    // Dropping the old connection keeps a previously shown checker's destruction from refreshing
    // the form.
    disconnect(FCheckerWatch);
    FChecker = AChecker;
    // The dialog hears of the destruction first (it linked the checker before the form
    // existed) and unlinks it, so the refresh here finds no checker and empties the form.
    if (AChecker)
        FCheckerWatch = connect(AChecker, &QObject::destroyed, this, [this] { Guarded([this] { UpdateView(); }); });
}

void TQORSpellConfigForm::UpdateView()
{
    // A refresh reached from inside another, e.g. through a hook or a destroyed signal, returns at
    // once and leaves the work to the outer one.
    if (FUpdating)
        return;
    FUpdating = true;
    // The flag is cleared even when the refresh throws, so later refreshes still run.
    const auto done = qScopeGuard([this] { FUpdating = false; });
    UpdateFiles();
    UpdateDicts();
    const bool linked = Checker() != nullptr;
    // The checker may have gone during the refresh, after its files were listed.
    if (!linked) {
        FilesView->clear();
        DictsView->clear();
    }
    FilesView->setEnabled(linked);
    DictsView->setEnabled(linked);
    AddButton->setEnabled(linked);
    // Remove needs a selected row, which is why a selection change refreshes the form.
    RemoveButton->setEnabled(linked && SelectedFileRow() != nullptr);
}

void TQORSpellConfigForm::UpdateFiles()
{
    const TRedrawSuspension suspended(FilesView);
    // Rows are reused by index: shown counts those filled so far, and rows past it are deleted at
    // the end; three rows and two shown files leave the last row deleted.
    int shown = 0;
    if (TQORSpellChecker* checker = Checker()) {
        // A snapshot: the filter is application code and may delete files as it is asked.
        for (const QPointer<TQORDictFile>& entry : checker->Files()->Snapshot()) {
            // The entry and checker are checked before AllowShowFile, and the file and checker
            // again after it, which also skips a file that now belongs to another checker.
            if (!entry || !Checker() || !FDialog->AllowShowFile(entry))
                continue;
            TQORDictFile* file = entry.data();
            if (!file || !Checker() || file->SpellChecker() != Checker())
                continue;
            // Every row of this list is created as TFileRow just below, which the cast relies on.
            auto* row = shown < FilesView->topLevelItemCount() ? static_cast<TFileRow*>(FilesView->topLevelItem(shown))
                                                                : new TFileRow(FilesView);
            row->Show(file);
            ++shown;
        }
    }
    // Deleting a QTreeWidgetItem takes it out of its list.
    while (FilesView->topLevelItemCount() > shown)
        delete FilesView->topLevelItem(FilesView->topLevelItemCount() - 1);
}

void TQORSpellConfigForm::UpdateDicts()
{
    const TRedrawSuspension suspended(DictsView);
    int shown = 0;
    if (TQORSpellChecker* checker = Checker()) {
        for (const QPointer<TQORDictionary>& dict : checker->DictSet().Snapshot()) {
            if (!dict || !Checker() || !FDialog->AllowShowDict(dict))
                continue;
            // The same checks repeated after AllowShowDict, which may destroy the dictionary or
            // the checker.
            if (!dict || !Checker() || dict->SpellChecker() != Checker())
                continue;
            auto* row = shown < DictsView->topLevelItemCount() ? static_cast<TDictRow*>(DictsView->topLevelItem(shown))
                                                                : new TDictRow(DictsView);
            row->Show(dict);
            ++shown;
        }
    }
    while (DictsView->topLevelItemCount() > shown)
        delete DictsView->topLevelItem(DictsView->topLevelItemCount() - 1);
}

QString TQORSpellConfigForm::LocalesToStr(const TQORDictionary* ADict)
{
    QStringList names;
    // Locales without a display name are skipped; two named ones give e.g. "English, German".
    for (const TQORDictLocale& locale : ADict->Locales())
        if (!locale.DisplayName.isEmpty())
            names.append(locale.DisplayName);
    return names.join(QStringLiteral(", "));
}

void TQORSpellConfigForm::Modified()
{
    // Once the dialog is destroyed there is no one to tell.
    if (FDialog)
        FDialog->Modified();
}

TQORDictFile* TQORSpellConfigForm::FileOf(const QTreeWidgetItem* AItem)
{
    if (!AItem)
        return nullptr;
    // The row holds a guarded pointer, so a destroyed file reads null here.
    TQORDictFile* file = static_cast<const TFileRow*>(AItem)->File.data();
    TQORSpellChecker* checker = Checker();
    // A file of another checker, or any file once the checker is gone, counts as none, so handlers
    // act only on files of the checker shown.
    return file && checker && file->SpellChecker() == checker ? file : nullptr;
}

TQORDictionary* TQORSpellConfigForm::DictOf(const QTreeWidgetItem* AItem)
{
    if (!AItem)
        return nullptr;
    TQORDictionary* dict = static_cast<const TDictRow*>(AItem)->Dict;
    TQORSpellChecker* checker = Checker();
    return dict && checker && dict->SpellChecker() == checker ? dict : nullptr;
}

QTreeWidgetItem* TQORSpellConfigForm::SelectedFileRow() const
{
    const QList<QTreeWidgetItem*> selected = FilesView->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

QString TQORSpellConfigForm::ChooseFile()
{
    // The chooser starts in the dialog's InitialDir with the last chosen or re-pointed file
    // preselected.
    const TQORConfigFormSeams::TFileRequest request{FDialog ? FDialog->InitialDir() : QString(), FFileName,
                                                     tr("Dictionary files (*.oxt)"), QStringLiteral("oxt")};
    // The seam is copied before the call, so a callback that replaces ChooseFile while it runs
    // does not destroy the function that is running.
    const TQORConfigFormSeams::TChooseFile choose = TQORConfigFormSeams::ChooseFile;
    return choose ? choose(this, request) : TQORConfigFormSeams::DefaultChooseFile(this, request);
}

void TQORSpellConfigForm::ShowError(const QString& AMessage)
{
    // Copied for the same reason as in ChooseFile; an empty function falls back to the message
    // box.
    const TQORConfigFormSeams::TShowError show = TQORConfigFormSeams::ShowError;
    if (show)
        show(this, AMessage);
    else
        TQORConfigFormSeams::DefaultShowError(this, AMessage);
}

template <typename TAction>
void TQORSpellConfigForm::Guarded(TAction AAction)
{
    try {
        AAction();
    } catch (const std::exception& e) {
        // Only std::exception is caught; anything else leaves the handler.
        ShowError(QString::fromUtf8(e.what()));
    }
}

bool TQORSpellConfigForm::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // Delete in the file list removes the selected file, as the Remove button does.
    if (AWatched == FilesView && AEvent->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(AEvent)->key() == Qt::Key_Delete
        && static_cast<QKeyEvent*>(AEvent)->modifiers() == Qt::NoModifier) {
        // With Remove hidden or disabled the key does nothing.
        if (RemoveButton->isVisible() && RemoveButton->isEnabled())
            Guarded([this] { RemoveButtonClick(); });
        // The key is consumed either way, so the list itself never sees Delete.
        return true;
    }
    return QDialog::eventFilter(AWatched, AEvent);
}

void TQORSpellConfigForm::AddButtonClick()
{
    const QString path = ChooseFile();
    if (path.isEmpty())
        return;
    // The path is kept even if the hook refuses it, so the next chooser preselects it.
    FFileName = path;
    if (!Checker() || !FDialog->AllowFileAdd(path))
        return;
    // The hook is application code: look again.
    TQORSpellChecker* checker = Checker();
    if (!checker)
        return;
    // The entry is created first and named after; if naming or opening throws, the catch deletes
    // it by its index in its collection.
    const QPointer<TQORDictFile> file = checker->Files()->Add();
    try {
        file->SetFileName(path);
        // Open runs only while the file still exists after the rename.
        if (file)
            file->Open();
    } catch (const std::exception& e) {
        // The failed entry leaves the checker again.
        if (file)
            file->Collection()->Delete(file->Index());
        ShowError(QString::fromUtf8(e.what()));
    }
    // The refresh shows the new row, or none for a failed one; the dialog is told of the change in
    // both cases.
    UpdateView();
    Modified();
}

void TQORSpellConfigForm::RemoveButtonClick()
{
    // Only a selected row whose file belongs to the current checker is removed.
    TQORDictFile* selected = FileOf(SelectedFileRow());
    if (!selected)
        return;
    // The guarded copy is taken before the hook, which may destroy the file.
    const QPointer<TQORDictFile> file = selected;
    if (!FDialog->AllowFileRemove(selected))
        return;
    // The hook may have deleted the file itself, or the checker.
    if (file && Checker() && file->SpellChecker() == Checker())
        file->Collection()->Delete(file->Index());
    UpdateView();
    Modified();
}

void TQORSpellConfigForm::FilesViewDblClick()
{
    TQORDictFile* selected = FileOf(SelectedFileRow());
    if (!selected)
        return;
    const QPointer<TQORDictFile> file = selected;
    // The current name is preselected in the chooser.
    FFileName = file->FileName();
    const QString path = ChooseFile();
    if (path.isEmpty())
        return;
    FFileName = path;
    // The file, or its checker, may have gone while the chooser was open.
    if (!file || !Checker() || file->SpellChecker() != Checker()) {
        UpdateView();
        return;
    }
    try {
        file->SetFileName(path);
        if (file)
            file->Open();
    } catch (const std::exception& e) {
        // A failed open undoes itself: the entry stays, closed, with the new name.
        ShowError(QString::fromUtf8(e.what()));
    }
    UpdateView();
    Modified();
}

void TQORSpellConfigForm::FilesViewSelectItem()
{
    UpdateView();
}

void TQORSpellConfigForm::FilesViewItemChecked(QTreeWidgetItem* AItem, int AColumn)
{
    // Changes during a refresh, and to the path column, are not clicks.
    if (FUpdating || AColumn != 0)
        return;
    auto* row = static_cast<TFileRow*>(AItem);
    const bool checked = row->checkState(0) == Qt::Checked;
    if (checked == row->Checked)
        return; // another change of the row, not its check mark
    // Recorded first, so a repeated itemChanged for the same mark is ignored; the refresh
    // afterwards rewrites both the box and Checked from the file's Active state, also after a
    // failed SetActive.
    row->Checked = checked;
    TQORDictFile* file = FileOf(row);
    if (!file) {
        // The row's file is gone: the refresh drops the row.
        UpdateView();
        return;
    }
    try {
        file->SetActive(checked);
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
    UpdateView();
    Modified();
}

void TQORSpellConfigForm::DictsViewItemChecked(QTreeWidgetItem* AItem, int AColumn)
{
    if (FUpdating || AColumn != 0)
        return;
    auto* row = static_cast<TDictRow*>(AItem);
    const bool checked = row->checkState(0) == Qt::Checked;
    // As for files, only a change of the check mark counts as a click.
    if (checked == row->Checked)
        return;
    row->Checked = checked;
    TQORDictionary* dict = DictOf(row);
    if (!dict) {
        // The row's dictionary is gone or belongs to another checker; the refresh drops or
        // rewrites the row.
        UpdateView();
        return;
    }
    try {
        dict->SetActive(checked);
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
    // The refresh shows the dictionary's actual state, so a failed switch puts the box back.
    UpdateView();
    Modified();
}
