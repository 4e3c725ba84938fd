#pragma once

#include <QMainWindow>

class QAction;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTextEdit;
class TDemoBanner;
class TDemoSession;
class THyphenationBar;
class TQORSpellChecker;
class TSpellWindow;

// The demo's window: three edit widgets checked as the user types (the last two on tab pages),
// the spelling window, the configuration dialog, the underline colour and hyphenation.
class TMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    TMainWindow(TQORSpellChecker& AChecker, TDemoSession& ASession, QWidget* AParent = nullptr);
    ~TMainWindow() override;

    // The scanned controls, in scan order.
    QList<QWidget*> Edits() const;
    TSpellWindow* SpellWindow() const { return FSpellWindow; }

    // Restores the user's preferences (window, colour, options); the checker's configuration
    // is the session's.
    void RestorePreferences();
    void SavePreferences() const;
    // Without saving anything at exit (screenshots).
    void SetSaveOnClose(bool AValue) { FSaveOnClose = AValue; }

public Q_SLOTS:
    void CheckSpelling();
    void ShowSettings();
    // The personal word list: its words, adding and removing them.
    void ShowPersonalWords();
    void ChooseColor();

protected:
    void closeEvent(QCloseEvent* AEvent) override;

private:
    void CreateEdits();
    void CreateActions();
    void EnableLiveChecking();
    void ApplyOptions();
    void UpdateStatus();
    void UpdateColorIcon();
    // The scan may stop in a control on a hidden tab page: that page comes to the front.
    void RevealControl(QWidget* AControl);
    void ShowAbout();

    TQORSpellChecker& FChecker;
    TDemoSession& FSession;
    bool FSaveOnClose = true;

    TDemoBanner* FBanner = nullptr;
    QLineEdit* FSubject = nullptr;
    QTabWidget* FTabs = nullptr;
    QPlainTextEdit* FLetter = nullptr;
    QTextEdit* FNotes = nullptr;
    THyphenationBar* FHyphenation = nullptr;
    TSpellWindow* FSpellWindow = nullptr;

    QAction* FCheckAction = nullptr;
    QAction* FSettingsAction = nullptr;
    QAction* FPersonalWordsAction = nullptr;
    QAction* FColorAction = nullptr;
    QAction* FCheckAsYouType = nullptr;
    QAction* FIgnoreUpperCase = nullptr;
    QAction* FIgnoreNumbers = nullptr;
    QAction* FIgnoreUrls = nullptr;
};
