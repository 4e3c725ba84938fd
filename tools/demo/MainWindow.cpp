/*
 * Builds the demo window and ties its widgets to one spell checker and one session. The
 * constructor's order matters: the edits exist before the actions, live checking is enabled only
 * once the option actions exist because ApplyOptions reads them, and the spelling window comes
 * after the tab widget that its scan callback turns. SpellChanged and the settings dialog both end
 * in UpdateStatus, which refreshes the banner from the session and the status bar from the
 * dictionaries. At close, preferences go to QSettings and the dictionary configuration is saved
 * through the session; SetSaveOnClose(false) skips both.
 */
#include "MainWindow.h"

#include "DemoBanner.h"
#include "DemoColor.h"
#include "DemoSession.h"
#include "DemoSettings.h"
#include "PersonalWordsDialog.h"
#include "HyphenationBar.h"
#include "SampleText.h"
#include "SpellWindow.h"

#include "SpellChecker/TQORDictionary.h"
#include "SpellChecker/TQORSpellChecker.h"
#include "SpellDialogs/TQORSpellConfigDialog.h"
#include "SpellDialogs/TQORSpellScanDialog.h"
#include "framework/TQORSpellObject.h"
#include "platform/Exception.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

TMainWindow::TMainWindow(TQORSpellChecker& AChecker, TDemoSession& ASession, QWidget* AParent)
    : QMainWindow(AParent), FChecker(AChecker), FSession(ASession)
{
    setWindowTitle(tr("QorSpell Demo"));
    CreateEdits();
    CreateActions();
    EnableLiveChecking();

    FSpellWindow = new TSpellWindow(FChecker, this);
    FSpellWindow->Scan().SetOnShowControl([this](QObject*, QWidget* AControl, bool&) {
        // Not handled: the controller still shows the control and gives it the focus.
        RevealControl(AControl);
    });

    // Any change the checker reports refreshes the banner and the status bar.
    connect(&FChecker, &TQORSpellChecker::SpellChanged, this, &TMainWindow::UpdateStatus);
    // The direct call fills them before the first signal arrives.
    UpdateStatus();
    UpdateColorIcon();

    // The size is in font units, about 96 average characters by 32 lines, so it follows the font
    // and the screen's scaling.
    const int em = fontMetrics().averageCharWidth();
    resize(em * 96, fontMetrics().lineSpacing() * 32);
}

// The spelling window first: its controller calls back into this window.
TMainWindow::~TMainWindow()
{
    // Deleted while the edits and this window still exist; a deleted child leaves its parent's
    // list, so it is not deleted a second time.
    delete FSpellWindow;
}

void TMainWindow::CreateEdits()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    // At the top of the window, hidden until UpdateStatus gives it a message.
    FBanner = new TDemoBanner(central);
    layout->addWidget(FBanner);

    auto* intro = new QLabel(tr("Misspelled words are underlined as you type. Right-click one for "
                                "suggestions, or press <b>F7</b> to check every field in turn."),
                             central);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    FSubject = new QLineEdit(SampleText::Subject(), central);
    FSubject->setAccessibleName(tr("Subject"));
    FSubject->setToolTip(tr("A QLineEdit, checked as you type"));
    auto* form = new QFormLayout;
    form->addRow(tr("S&ubject:"), FSubject);
    layout->addLayout(form);

    FLetter = new QPlainTextEdit(SampleText::Letter(), central);
    FLetter->setAccessibleName(tr("Letter"));
    FLetter->setToolTip(tr("A QPlainTextEdit, checked as you type"));
    FNotes = new QTextEdit(central);
    FNotes->setHtml(SampleText::ReleaseNotes());
    FNotes->setAccessibleName(tr("Release notes"));
    FNotes->setToolTip(tr("A QTextEdit with rich text, checked as you type"));
    // Tab moves the focus on, as in the rest of the window; Ctrl+Tab types a tab.
    FLetter->setTabChangesFocus(true);
    FNotes->setTabChangesFocus(true);

    FTabs = new QTabWidget(central);
    FTabs->addTab(FLetter, tr("&Letter (plain text)"));
    FTabs->addTab(FNotes, tr("&Release notes (rich text)"));
    layout->addWidget(FTabs, 1);

    FHyphenation = new THyphenationBar(FChecker, central);
    // All three edits feed the one bar; Update shows the word only of the focused one.
    for (QWidget* edit : Edits())
        FHyphenation->Watch(edit);
    layout->addWidget(FHyphenation);

    setCentralWidget(central);
}

void TMainWindow::CreateActions()
{
    // A QAction's shortcut has window context by default, so F7 works from any widget of the
    // window.
    FCheckAction = new QAction(QIcon::fromTheme(QStringLiteral("tools-check-spelling")), tr("Check &Spelling…"), this);
    FCheckAction->setShortcut(Qt::Key_F7);
    FCheckAction->setToolTip(tr("Go through the misspelled words of every field, one by one (F7)"));
    connect(FCheckAction, &QAction::triggered, this, &TMainWindow::CheckSpelling);

    FSettingsAction = new QAction(QIcon::fromTheme(QStringLiteral("preferences-system")), tr("S&ettings…"), this);
    FSettingsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    FSettingsAction->setToolTip(tr("Choose the dictionary packages and the active dictionaries (Ctrl+,)"));
    connect(FSettingsAction, &QAction::triggered, this, &TMainWindow::ShowSettings);

    FPersonalWordsAction = new QAction(tr("&Personal Words…"), this);
    FPersonalWordsAction->setToolTip(tr("The words you taught the spell checker, shared by your applications"));
    connect(FPersonalWordsAction, &QAction::triggered, this, &TMainWindow::ShowPersonalWords);

    FColorAction = new QAction(tr("Underline &Colour…"), this);
    FColorAction->setToolTip(tr("Choose the colour of the wavy underline"));
    connect(FColorAction, &QAction::triggered, this, &TMainWindow::ChooseColor);

    // toggled fires only on a real change of state, so ApplyOptions runs for each change the user
    // or RestorePreferences makes; EnableLiveChecking applies the starting state once.
    auto option = [this](const QString& AText, const QString& ATip) {
        auto* action = new QAction(AText, this);
        action->setCheckable(true);
        action->setToolTip(ATip);
        connect(action, &QAction::toggled, this, &TMainWindow::ApplyOptions);
        return action;
    };
    FCheckAsYouType = option(tr("Check as You &Type"), tr("Underline misspelled words while typing"));
    FIgnoreUpperCase = option(tr("Ignore Words in &Capitals"), tr("Leave acronyms such as NASA alone"));
    FIgnoreNumbers = option(tr("Ignore Words with &Numbers"), tr("Leave words such as x86 alone"));
    FIgnoreUrls = option(tr("Ignore &Addresses"), tr("Leave web and e-mail addresses and file paths alone"));
    // These defaults match those RestorePreferences falls back to when a key is missing.
    FCheckAsYouType->setChecked(true);
    FIgnoreNumbers->setChecked(true);
    FIgnoreUrls->setChecked(true);

    QMenu* file = menuBar()->addMenu(tr("&File"));
    auto* quit = new QAction(tr("&Quit"), this);
    quit->setShortcut(QKeySequence::Quit);
    // QuitRole lets the platform move the action to its own menu, as on macOS.
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, this, &QWidget::close);
    file->addAction(quit);

    QMenu* tools = menuBar()->addMenu(tr("&Tools"));
    tools->addAction(FCheckAction);
    tools->addAction(FSettingsAction);
    tools->addAction(FPersonalWordsAction);
    tools->addAction(FColorAction);

    QMenu* options = menuBar()->addMenu(tr("&Options"));
    options->setToolTipsVisible(true);
    options->addAction(FCheckAsYouType);
    options->addSeparator();
    options->addAction(FIgnoreUpperCase);
    options->addAction(FIgnoreNumbers);
    options->addAction(FIgnoreUrls);

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    auto* about = new QAction(tr("&About QorSpell Demo"), this);
    connect(about, &QAction::triggered, this, &TMainWindow::ShowAbout);
    auto* aboutQt = new QAction(tr("About &Qt"), this);
    connect(aboutQt, &QAction::triggered, qApp, &QApplication::aboutQt);
    help->addAction(about);
    help->addAction(aboutQt);

    QToolBar* bar = addToolBar(tr("Spelling"));
    bar->setObjectName(QStringLiteral("spellingToolBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addAction(FCheckAction);
    bar->addAction(FSettingsAction);
    bar->addAction(FColorAction);
}

void TMainWindow::EnableLiveChecking()
{
    // The edits are enabled before ApplyOptions runs, since it skips any edit without a settings
    // object.
    for (QWidget* edit : Edits())
        TQORSpellChecker::EnableControl(edit, &FChecker);
    ApplyOptions();
}

void TMainWindow::ApplyOptions()
{
    for (QWidget* edit : Edits()) {
        TQORSpellObject* settings = nullptr;
        if (!TQORSpellChecker::TryGetSettings(edit, settings))
            continue;
        settings->SetActive(FCheckAsYouType->isChecked());
        settings->SetIgnoreUpperCase(FIgnoreUpperCase->isChecked());
        settings->SetIgnoreNumbers(FIgnoreNumbers->isChecked());
        settings->SetIgnoreUrls(FIgnoreUrls->isChecked());
    }
    // The scan passes over controls whose checking is off: with none left there is nothing to do.
    FCheckAction->setEnabled(FCheckAsYouType->isChecked());
}

QList<QWidget*> TMainWindow::Edits() const
{
    return {FSubject, FLetter, FNotes};
}

void TMainWindow::CheckSpelling()
{
    FSpellWindow->Start(Edits());
}

void TMainWindow::ShowSettings()
{
    // The dialog lives on the stack for one run and is given the session's dictionaries folder as
    // its initial folder.
    TQORSpellConfigDialog dialog;
    dialog.SetSpellChecker(&FChecker);
    dialog.SetInitialDir(FSession.DictsFolder());
    try {
        dialog.ExecuteWithParent(this);
    } catch (const Exception& e) {
        QMessageBox::warning(this, tr("Settings"), e.Message());
    }
    // Called whether the dialog returned or threw, so the banner and status bar show the checker's
    // state after it.
    UpdateStatus();
}

void TMainWindow::ShowPersonalWords()
{
    TPersonalWordsDialog dialog(FChecker, this);
    dialog.exec();
}

void TMainWindow::ChooseColor()
{
    // Starts from the current underline colour; a cancelled dialog returns an invalid colour and
    // nothing changes.
    const QColor color = QColorDialog::getColor(DemoColor::ToQColor(FChecker.LiveSpellColor()), this, tr("Underline Colour"));
    if (!color.isValid())
        return;
    // The alpha channel is dropped on the way back; the icon is refreshed by hand because this
    // window hooks no colour-change signal.
    FChecker.SetLiveSpellColor(DemoColor::ToTColor(color));
    UpdateColorIcon();
}

void TMainWindow::UpdateColorIcon()
{
    // The swatch is as large as the style's small icons, the size menus use.
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    FColorAction->setIcon(DemoColor::Swatch(DemoColor::ToQColor(FChecker.LiveSpellColor()), size));
}

void TMainWindow::UpdateStatus()
{
    FBanner->SetMessage(FSession.Problem());
    auto names = [this](TQORDictKind AKind) {
        QStringList list;
        for (const TQORDictionary* dict : FChecker.Dictionaries({AKind}, true))
            list << dict->Name();
        // With no dictionary of the kind the status bar says "none" rather than leaving a gap.
        return list.isEmpty() ? tr("none") : list.join(QStringLiteral(", "));
    };
    statusBar()->showMessage(tr("Spelling: %1    Hyphenation: %2")
                                 .arg(names(TQORDictKind::dkSpell), names(TQORDictKind::dkHyph)));
}

// Walks up from the control, so one nested deeper in a page works too: each ancestor w is tested
// as a page of the tab widget two levels above it, and every match becomes current, so nested tab
// widgets all turn to the right page.
void TMainWindow::RevealControl(QWidget* AControl)
{
    // A page of a tab widget sits in the tab widget's stack: page -> stack -> tab widget.
    for (QWidget* w = AControl; w && w->parentWidget(); w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()))
            if (const int index = tabs->indexOf(w); index >= 0)
                tabs->setCurrentIndex(index);
}

void TMainWindow::ShowAbout()
{
    // The folder is HTML-escaped because the message is rich text; the version comes from the
    // application object.
    QMessageBox::about(this, tr("About QorSpell Demo"),
                       tr("<h3>QorSpell Demo %1</h3>"
                          "<p>Spell checking and hyphenation for Qt applications, with the "
                          "dictionary packages (<code>.oxt</code>) users already have.</p>"
                          "<p>Dictionaries folder: <code>%2</code></p>")
                           .arg(QApplication::applicationVersion(), FSession.DictsFolder().toHtmlEscaped()));
}

void TMainWindow::RestorePreferences()
{
    // A default QSettings uses the organisation and application names set on the application.
    const QSettings settings;
    // With nothing saved the empty array fails to restore, and the size set in the constructor
    // stays.
    restoreGeometry(settings.value(DemoSettings::Geometry).toByteArray());
    // An index out of range is ignored by QTabWidget, so the current tab stays.
    FTabs->setCurrentIndex(settings.value(DemoSettings::CurrentTab, 0).toInt());
    // The colour is applied only when one was stored; it is kept as a name such as "#ff0000" and
    // parsed back.
    if (const QVariant color = settings.value(DemoSettings::LiveSpellColor); color.isValid()) {
        FChecker.SetLiveSpellColor(DemoColor::ToTColor(QColor::fromString(color.toString())));
        UpdateColorIcon();
    }
    FCheckAsYouType->setChecked(settings.value(DemoSettings::CheckAsYouType, true).toBool());
    FIgnoreUpperCase->setChecked(settings.value(DemoSettings::IgnoreUpperCase, false).toBool());
    FIgnoreNumbers->setChecked(settings.value(DemoSettings::IgnoreNumbers, true).toBool());
    FIgnoreUrls->setChecked(settings.value(DemoSettings::IgnoreUrls, true).toBool());
}

void TMainWindow::SavePreferences() const
{
    QSettings settings;
    settings.setValue(DemoSettings::Geometry, saveGeometry());
    settings.setValue(DemoSettings::CurrentTab, FTabs->currentIndex());
    // Stored as a "#rrggbb" name, the form RestorePreferences parses back.
    settings.setValue(DemoSettings::LiveSpellColor, DemoColor::ToQColor(FChecker.LiveSpellColor()).name());
    settings.setValue(DemoSettings::CheckAsYouType, FCheckAsYouType->isChecked());
    settings.setValue(DemoSettings::IgnoreUpperCase, FIgnoreUpperCase->isChecked());
    settings.setValue(DemoSettings::IgnoreNumbers, FIgnoreNumbers->isChecked());
    settings.setValue(DemoSettings::IgnoreUrls, FIgnoreUrls->isChecked());
}

void TMainWindow::closeEvent(QCloseEvent* AEvent)
{
    // The spelling window is closed before anything is saved.
    FSpellWindow->reject();
    if (FSaveOnClose) {
        SavePreferences();
        // A failed save is reported but does not stop the close: the event is accepted either way.
        if (const QString error = FSession.Save(); !error.isEmpty())
            QMessageBox::warning(this, tr("Configuration Not Saved"),
                                 tr("The dictionary configuration could not be saved:\n%1").arg(error));
    }
    AEvent->accept();
}
