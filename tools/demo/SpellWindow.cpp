/*
 * Runs a non-modal spelling window on top of the scan controller FScan. Start hands the controller
 * the controls, and the controller later calls back through its change and finished handlers. The
 * window then shows the current error in its sentence, together with the suggestions. Each answer
 * first calls SetAnswering(true), which disables the answer widgets until the next report enables
 * them again, so each report takes one answer. FReplaced and FSkipped count answers for the
 * closing summary, and FControls holds guarded pointers for the progress display.
 */
#include "SpellWindow.h"

#include "EditAccess.h"

#include "SpellChecker/TQORSpellChecker.h"
#include "SpellDialogs/TQORSpellScanDialog.h"
#include "platform/Exception.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// The error word stands out in its sentence in the colour of the underline's default.
const QString KErrorStyle = QStringLiteral("color:#c00000; font-weight:bold;");

// English plurals without a translation file.
QString Words(int ACount)
{
    // The singular gets its own literal, so tr() needs no plural handling; for example, 3 gives "3
    // words".
    return ACount == 1 ? TSpellWindow::tr("1 word") : TSpellWindow::tr("%1 words").arg(ACount);
}
}

// Every child widget is parented to the window and given an object name for lookup. FScan is
// created with no QObject owner and lives only through the unique_ptr.
TSpellWindow::TSpellWindow(TQORSpellChecker& AChecker, QWidget* AParent)
    : QDialog(AParent)
    , FScan(std::make_unique<TQORSpellScanDialog>())
    , FProgressText(new QLabel(this))
    , FProgress(new QProgressBar(this))
    , FSentenceCaption(new QLabel(this))
    , FSentence(new QLabel(this))
    , FReplacement(new QLineEdit(this))
    , FSuggestions(new QListWidget(this))
    , FReplace(new QPushButton(tr("&Replace"), this))
    , FSkip(new QPushButton(tr("&Skip"), this))
    , FAdd(new QPushButton(tr("&Add to Dictionary"), this))
    , FIgnore(new QPushButton(tr("I&gnore All"), this))
    , FChecker(AChecker)
    , FCancel(new QPushButton(tr("Cancel"), this))
{
    // The controller finds each control's link through this checker, so it must be set before
    // Execute runs in Start.
    FScan->SetSpellChecker(&AChecker);
    setWindowTitle(tr("Check Spelling"));
    setObjectName(QStringLiteral("spellWindow"));
    FProgressText->setObjectName(QStringLiteral("progress"));
    FSentence->setObjectName(QStringLiteral("sentence"));
    FReplacement->setObjectName(QStringLiteral("replacement"));
    FSuggestions->setObjectName(QStringLiteral("suggestions"));
    FReplace->setObjectName(QStringLiteral("replace"));
    FSkip->setObjectName(QStringLiteral("skip"));
    FAdd->setObjectName(QStringLiteral("add"));
    FIgnore->setObjectName(QStringLiteral("ignore"));
    FCancel->setObjectName(QStringLiteral("cancel"));
    setModal(false);

    FProgress->setTextVisible(false);
    // The bar is half a text line high because its text is hidden and FProgressText carries the
    // words.
    FProgress->setMaximumHeight(fontMetrics().height() / 2);
    FProgress->setAccessibleName(tr("Progress through the controls"));

    // The sentence reads like a text field, but cannot be edited: the text is edited in place.
    auto* sentenceFrame = new QFrame(this);
    sentenceFrame->setFrameShape(QFrame::StyledPanel);
    sentenceFrame->setBackgroundRole(QPalette::Base);
    sentenceFrame->setAutoFillBackground(true);
    auto* sentenceLayout = new QVBoxLayout(sentenceFrame);
    sentenceLayout->addWidget(FSentence);
    FSentence->setWordWrap(true);
    FSentence->setTextFormat(Qt::RichText);
    FSentence->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // The sentence is selectable for copying, but changes go only through the checked control
    // itself.
    FSentence->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    FSentence->setMinimumHeight(fontMetrics().lineSpacing() * 3);
    // The caption's mnemonic, as in the "&Not in the dictionary:" caption that ShowCurrent sets,
    // moves focus to the sentence.
    FSentenceCaption->setBuddy(FSentence);

    auto* replacementCaption = new QLabel(tr("C&hange to:"), this);
    replacementCaption->setBuddy(FReplacement);
    FReplacement->setClearButtonEnabled(true);
    FReplacement->setToolTip(tr("The word that replaces the misspelled one; edit it, or pick a suggestion"));
    auto* suggestionsCaption = new QLabel(tr("S&uggestions:"), this);
    suggestionsCaption->setBuddy(FSuggestions);
    FSuggestions->setToolTip(tr("Double-click a suggestion to replace the misspelled word with it"));

    FReplace->setDefault(true);
    FReplace->setToolTip(tr("Replace the misspelled word and go on to the next one"));
    FSkip->setToolTip(tr("Leave this word as it is and go on to the next one"));
    FAdd->setToolTip(tr("Add this word to your own word list, shared by your applications, and go on"));
    FIgnore->setToolTip(tr("Accept this word everywhere until the program ends, and go on"));
    FCancel->setToolTip(tr("Stop checking"));

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(FReplace);
    buttons->addWidget(FSkip);
    buttons->addWidget(FAdd);
    buttons->addWidget(FIgnore);
    buttons->addStretch(1);
    buttons->addWidget(FCancel);

    auto* grid = new QGridLayout(this);
    grid->addWidget(FProgressText, 0, 0, 1, 2);
    grid->addWidget(FProgress, 1, 0, 1, 2);
    grid->addWidget(FSentenceCaption, 2, 0);
    grid->addWidget(sentenceFrame, 3, 0);
    grid->addWidget(replacementCaption, 4, 0);
    grid->addWidget(FReplacement, 5, 0);
    grid->addWidget(suggestionsCaption, 6, 0);
    grid->addWidget(FSuggestions, 7, 0);
    // The buttons span rows 3 to 7, beside the sentence down to the suggestions. Row 7 takes the
    // spare height, so the list grows.
    grid->addLayout(buttons, 3, 1, 5, 1);
    grid->setRowStretch(7, 1);
    grid->setColumnStretch(0, 1);
    // Keeps the caption row from collapsing while the caption is empty, for example after Start
    // clears it, so the layout does not jump.
    grid->setRowMinimumHeight(2, fontMetrics().lineSpacing());

    connect(FSuggestions, &QListWidget::currentTextChanged, this, [this](const QString& AText) {
        // Stops the disabled "(no suggestions)" item from overwriting the replacement, which then
        // holds the word itself. A non-empty text implies a current item.
        if (!AText.isEmpty() && FSuggestions->currentItem()->flags().testFlag(Qt::ItemIsEnabled))
            FReplacement->setText(AText);
    });
    connect(FSuggestions, &QListWidget::itemActivated, this, [this](QListWidgetItem* AItem) {
        // A double-click or Enter replaces at once, except on the disabled placeholder.
        if (AItem->flags().testFlag(Qt::ItemIsEnabled))
            ReplaceCurrent();
    });
    connect(FReplace, &QPushButton::clicked, this, &TSpellWindow::ReplaceCurrent);
    connect(FSkip, &QPushButton::clicked, this, &TSpellWindow::SkipCurrent);
    connect(FAdd, &QPushButton::clicked, this, &TSpellWindow::AddCurrent);
    connect(FIgnore, &QPushButton::clicked, this, &TSpellWindow::IgnoreCurrent);
    connect(FCancel, &QPushButton::clicked, this, &TSpellWindow::reject);

    // The controller reports from a timer tick, never from inside our own calls; the window may
    // be gone by then while the controller lives on.
    const QPointer<TSpellWindow> self(this);
    FScan->SetOnChange([self](QObject*) {
        if (self)
            self->ShowCurrent();
    });
    FScan->SetOnFinished([self](QObject*, bool ACanceled) {
        if (self)
            self->ShowFinished(ACanceled);
    });

    // The answer widgets stay disabled until the controller's first report.
    SetAnswering(true);
    // The size comes from the font, about 62 average characters by 22 lines, rather than from
    // fixed pixels.
    resize(QSize(fontMetrics().averageCharWidth() * 62, fontMetrics().lineSpacing() * 22));
}

// The handlers are dropped before the members go, so no report from the controller reaches a
// window that is being destroyed.
TSpellWindow::~TSpellWindow()
{
    FScan->SetOnChange(nullptr);
    FScan->SetOnFinished(nullptr);
}

void TSpellWindow::Start(const QList<QWidget*>& AControls)
{
    // Each control is stored as a QPointer, so a control deleted during the scan reads as null
    // rather than dangling.
    FControls.clear();
    for (QWidget* control : AControls)
        FControls.append(control);
    // These are reset so that a restarted scan reports only its own answers and is not taken as
    // finished.
    FReplaced = 0;
    FSkipped = 0;
    FFinished = false;
    FProgressText->setText(tr("Checking…"));
    SetSentence(QString(), QString());
    SetAnswering(true);
    // Runs only on the first Start; later starts keep wherever the user moved the window.
    PlaceBesideParent();
    show();
    raise();
    activateWindow();
    // The first report comes from the controller's timer, as every later one.
    FScan->Execute(AControls);
}

bool TSpellWindow::AwaitsAnswer() const
{
    // True once a report has enabled the answers while the scan still runs. False between an
    // answer and the next report, and after the scan ends.
    return !FAnswering && FScan->Active();
}

void TSpellWindow::reject()
{
    // Cancelling makes the controller report finished with ACanceled true, which ShowFinished
    // turns into hide().
    if (FScan->Active())
        FScan->Cancel();
    QDialog::reject();
}

void TSpellWindow::ShowCurrent()
{
    // A report that arrives after a cancel or after the end is ignored.
    if (!FScan->Active())
        return;
    QWidget* control = FScan->Control();
    ShowProgress(control);
    FSuggestions->clear();
    // The caret is no longer on an error. Replace is disabled here, and ReplaceCurrent checks
    // isEnabled, so Skip then continues from the caret.
    if (!FScan->IsOnError()) {
        // The user edited the text meanwhile and the caret left the word.
        SetSentence(tr("The text changed:"),
                    tr("<i>There is no misspelled word at the cursor. Skip goes on from there.</i>"));
        FReplacement->clear();
        SetAnswering(false);
        FReplace->setEnabled(false);
        return;
    }
    const QString word = FScan->ErrorText();
    const EditAccess::TErrorContext context = EditAccess::ErrorContext(control);
    // The word as the control sees it is preferred; the controller's error text is used only when
    // that is empty.
    const QString shownWord = context.Word.isEmpty() ? word : context.Word;
    // Each piece is HTML-escaped separately, so the span around the word stays markup while any
    // angle brackets in the text show literally.
    SetSentence(tr("&Not in the dictionary:"),
                context.Before.toHtmlEscaped() + QStringLiteral("<span style=\"%1\">%2</span>").arg(KErrorStyle, shownWord.toHtmlEscaped())
                    + context.After.toHtmlEscaped());

    QStringList suggestions;
    FScan->Suggest(suggestions);
    FSuggestions->addItems(suggestions);
    // With no suggestions, a disabled placeholder fills the list and the replacement starts as the
    // misspelled word, ready to edit.
    if (suggestions.isEmpty()) {
        auto* none = new QListWidgetItem(tr("(no suggestions)"), FSuggestions);
        none->setFlags(Qt::NoItemFlags);
        FReplacement->setText(word);
    } else {
        // Selecting row 0 fires currentTextChanged, which copies the first suggestion into the
        // replacement.
        FSuggestions->setCurrentRow(0);
    }
    SetAnswering(false);
    // Focus moves to Replace, the default button, so Enter accepts the shown replacement.
    FReplace->setFocus();
}

void TSpellWindow::ShowFinished(bool ACanceled)
{
    // A canceled scan has nothing to summarise, so the window only hides and FFinished stays
    // false.
    if (ACanceled) {
        hide();
        return;
    }
    FFinished = true;
    FProgress->setValue(FProgress->maximum());
    FProgressText->setText(FControls.size() == 1 ? tr("The control is checked.")
                                                 : tr("All %1 controls checked.").arg(FControls.size()));
    FSuggestions->clear();
    FReplacement->clear();
    // Add and Ignore end in SkipCurrent, so they count as skipped. For example, 2 replaced and 1
    // skipped reads "2 words replaced, 1 word skipped".
    if (FReplaced + FSkipped == 0)
        SetSentence(tr("Done:"), tr("No misspelled words were found."));
    else
        SetSentence(tr("Done:"), tr("The spelling check is complete: %1 replaced, %2 skipped.")
                                     .arg(Words(FReplaced), Words(FSkipped)));
    // The answers are disabled and Cancel becomes the default Close button. SetAnswering(false) in
    // a later scan restores its label.
    SetAnswering(true);
    FCancel->setText(tr("Close"));
    FCancel->setToolTip(QString());
    FCancel->setDefault(true);
    FCancel->setFocus();
}

void TSpellWindow::ShowProgress(QWidget* AControl)
{
    // indexOf gives -1 for a null or unknown control, which yields value 0 and the plain
    // "Checking…" text. For example, the second of three controls shows value 2 in the range 0 to
    // 3.
    const auto index = FControls.indexOf(AControl);
    const QString name = AControl ? AControl->accessibleName() : QString();
    FProgress->setRange(0, int(FControls.size()));
    FProgress->setValue(int(index + 1));
    FProgressText->setText(index < 0 ? tr("Checking…")
                                     : tr("Control %1 of %2: %3").arg(index + 1).arg(FControls.size()).arg(name));
}

void TSpellWindow::SetSentence(const QString& ACaption, const QString& AHtml)
{
    FSentenceCaption->setText(ACaption);
    FSentence->setText(AHtml);
}

void TSpellWindow::ReplaceCurrent()
{
    // FAnswering blocks a second click before the next report arrives. Replace is disabled when
    // the caret has left the error.
    if (FAnswering || !FScan->Active() || !FReplace->isEnabled())
        return;
    SetAnswering(true);
    ++FReplaced;
    FScan->Replace(FReplacement->text());
}

void TSpellWindow::SkipCurrent()
{
    if (FAnswering || !FScan->Active())
        return;
    SetAnswering(true);
    ++FSkipped;
    FScan->Skip();
}

void TSpellWindow::AddCurrent()
{
    if (FAnswering || !FScan->Active())
        return;
    const QString word = FScan->ErrorText();
    // If adding fails, the checker's message is shown, the error stays current and the scan does
    // not move on.
    try {
        FChecker.AddWord(word);
    } catch (const Exception& e) {
        QMessageBox::warning(this, tr("Add to Dictionary"), e.Message());
        return;
    }
    // On success the scan moves on just as Skip does, and the word counts as skipped.
    SkipCurrent();
}

void TSpellWindow::IgnoreCurrent()
{
    if (FAnswering || !FScan->Active())
        return;
    // The word is accepted for the rest of the session, then the scan moves on as Skip, counted as
    // skipped.
    FChecker.IgnoreWord(FScan->ErrorText());
    SkipCurrent();
}

void TSpellWindow::SetAnswering(bool AAnswering)
{
    FAnswering = AAnswering;
    FReplace->setEnabled(!AAnswering);
    FSkip->setEnabled(!AAnswering);
    // Add stays disabled whenever the checker says it cannot add words, whatever the answering
    // state.
    FAdd->setEnabled(!AAnswering && FChecker.CanAddWord());
    FIgnore->setEnabled(!AAnswering);
    FReplacement->setEnabled(!AAnswering);
    FSuggestions->setEnabled(!AAnswering);
    // Only when answers open again: this restores Cancel's label and tooltip after ShowFinished
    // turned it into Close, and makes Replace the default again.
    if (!AAnswering) {
        FCancel->setText(tr("Cancel"));
        FCancel->setToolTip(tr("Stop checking"));
        FReplace->setDefault(true);
    }
}

// Beside the main window rather than over the text whose errors it shows; the user's own
// placement is kept once the window has been shown.
void TSpellWindow::PlaceBesideParent()
{
    // FPlaced makes this run once; without a parent there is nothing to place beside.
    if (FPlaced || !parentWidget())
        return;
    FPlaced = true;
    const QRect parent = parentWidget()->window()->frameGeometry();
    const QScreen* screen = parentWidget()->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    // The window goes 12 pixels right of the parent's frame, top-aligned. If that passes the
    // screen's right edge, it moves inside the parent's right edge, 48 pixels lower, clamped to
    // the screen's left. For example, with the parent's right at 1800, a width of 500 and the
    // screen's right at 1919: 1812 + 500 > 1919, so x becomes max(left, 1276).
    QPoint at(parent.right() + 12, parent.top());
    if (!available.isNull() && at.x() + width() > available.right())
        at = QPoint(qMax(available.left(), parent.right() - width() - 24), parent.top() + 48);
    move(at);
}
