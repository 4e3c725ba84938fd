#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class TQORSpellChecker;
class TQORSpellScanDialog;

// The demo's own spelling window over the library's scan controller: the current error in its
// sentence, the suggestions, Replace, Skip, Add to dictionary, Ignore all and Cancel, and where
// the scan is among the controls.
// Not modal: the user may edit the text meanwhile, and the window follows.
class TSpellWindow : public QDialog
{
    Q_OBJECT

public:
    TSpellWindow(TQORSpellChecker& AChecker, QWidget* AParent);
    ~TSpellWindow() override;

    // Shows the window and scans these controls in order (a running scan starts over).
    void Start(const QList<QWidget*>& AControls);
    // The controller, for the application's other handlers (bringing a control into view).
    TQORSpellScanDialog& Scan() { return *FScan; }
    // The window shows the scan's state (an error, or that the text changed) and takes an answer.
    bool AwaitsAnswer() const;
    // The scan ended and the window says how.
    bool Finished() const { return FFinished; }

public Q_SLOTS:
    // Closing the window cancels the scan.
    void reject() override;

private:
    void ShowCurrent();
    void ShowFinished(bool ACanceled);
    void ShowProgress(QWidget* AControl);
    void SetSentence(const QString& ACaption, const QString& AHtml);
    void ReplaceCurrent();
    void SkipCurrent();
    // The current word goes into the user's word list, or is accepted until the checker goes;
    // then on to the next error, as Skip does.
    void AddCurrent();
    void IgnoreCurrent();
    // Between an answer and the controller's next report the window shows a stale error:
    // a second answer then would act on the next error unseen.
    void SetAnswering(bool AAnswering);
    void PlaceBesideParent();

    // Destroyed before the widgets, after the handlers were dropped.
    std::unique_ptr<TQORSpellScanDialog> FScan;
    QList<QPointer<QWidget>> FControls;
    int FReplaced = 0;
    int FSkipped = 0;
    bool FAnswering = false;
    bool FPlaced = false;
    bool FFinished = false;

    QLabel* FProgressText;
    QProgressBar* FProgress;
    QLabel* FSentenceCaption;
    QLabel* FSentence;
    QLineEdit* FReplacement;
    QListWidget* FSuggestions;
    QPushButton* FReplace;
    QPushButton* FSkip;
    QPushButton* FAdd;
    QPushButton* FIgnore;
    TQORSpellChecker& FChecker;
    QPushButton* FCancel;
};
