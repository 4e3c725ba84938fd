// The demo's window over the default dictionaries: the spelling window walks the three controls
// (bringing the hidden tab to the front), Replace edits the text, Cancel ends the scan; the
// colour conversion and the error's sentence.
#include "DemoColor.h"
#include "DemoSession.h"
#include "EditAccess.h"
#include "MainWindow.h"
#include "PersonalWordsDialog.h"
#include "SpellWindow.h"

#include "SpellChecker/TQORDictionary.h"
#include "SpellChecker/TQORPersonalWords.h"
#include "SpellChecker/TQORSpellChecker.h"
#include "SpellDialogs/TQORSpellScanDialog.h"
#include "SpellUtils/TQORSpellDemoUtils.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <memory>

class tst_demowindow : public QObject
{
    Q_OBJECT

public:
    // The user's store of every test is a folder of its own, before Qt reads where it is.
    static void initMain();

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void scanVisitsEveryControl();
    void replaceEditsTheText();
    void cancelEndsTheScan();
    void configurationSurvivesARestart();
    void colorConversion_data();
    void colorConversion();
    void errorContext_data();
    void errorContext();
    void errorContextLongSentence();
    void selectedWord_data();
    void selectedWord();
    void addAndIgnoreMoveOn();
    void personalWordsDialog();

private:
    QPushButton* Button(const char* AName) const { return FWindow->SpellWindow()->findChild<QPushButton*>(QLatin1String(AName)); }
    QString Progress() const { return FWindow->SpellWindow()->findChild<QLabel*>(QStringLiteral("progress"))->text(); }
    // Waits until the spelling window shows an error or says that the scan ended.
    bool WaitForAnswerOrEnd() const
    {
        TSpellWindow* spelling = FWindow->SpellWindow();
        return QTest::qWaitFor([spelling] { return spelling->AwaitsAnswer() || spelling->Finished(); }, 10000);
    }

    std::unique_ptr<TQORSpellChecker> FChecker;
    std::unique_ptr<TDemoSession> FSession;
    std::unique_ptr<TMainWindow> FWindow;
};

namespace {
QTemporaryDir* ConfigHome()
{
    static QTemporaryDir folder;
    return &folder;
}
}

void tst_demowindow::initMain()
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(ConfigHome()->path()));
}

void tst_demowindow::initTestCase()
{
    QVERIFY(ConfigHome()->isValid());
    QVERIFY2(TQORSpellDemoUtils::IsSpellSupported(), "the engine is built with the tests");
}

void tst_demowindow::init()
{
    FChecker = std::make_unique<TQORSpellChecker>();
    FSession = std::make_unique<TDemoSession>(*FChecker, TQORSpellDemoUtils::DefaultDictsFolder());
    FSession->Start(false);
    QVERIFY2(FSession->Problem().isEmpty(), qPrintable(FSession->Problem()));
    FWindow = std::make_unique<TMainWindow>(*FChecker, *FSession);
    FWindow->SetSaveOnClose(false);
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
}

void tst_demowindow::cleanup()
{
    FWindow.reset();
    FSession.reset();
    FChecker.reset();
}

void tst_demowindow::scanVisitsEveryControl()
{
    const QList<QWidget*> edits = FWindow->Edits();
    auto* tabs = FWindow->findChild<QTabWidget*>();
    QVERIFY(tabs);
    tabs->setCurrentIndex(0); // the rich text edit is on the hidden page
    QVERIFY(!edits[2]->isVisible());

    FWindow->CheckSpelling();
    QVERIFY(FWindow->SpellWindow()->isVisible());
    QList<QWidget*> visited;
    int steps = 0;
    while (WaitForAnswerOrEnd() && !FWindow->SpellWindow()->Finished()) {
        QWidget* control = FWindow->SpellWindow()->Scan().Control();
        QVERIFY(control);
        // The control with the error is in view, and the window says which one it is.
        QVERIFY(control->isVisible());
        const int index = int(edits.indexOf(control));
        QVERIFY(Progress().startsWith(QStringLiteral("Control %1 of 3").arg(index + 1)));
        if (visited.isEmpty() || visited.last() != control)
            visited << control;
        QVERIFY(Button("skip")->isEnabled());
        Button("skip")->click();
        // One answer per shown error: a second click before the next report does nothing.
        QVERIFY(!Button("skip")->isEnabled());
        QVERIFY(++steps < 50);
    }
    QVERIFY(FWindow->SpellWindow()->Finished());
    QCOMPARE(visited, edits);
    QCOMPARE(tabs->currentIndex(), 1);
    const QString summary = FWindow->SpellWindow()->findChild<QLabel*>(QStringLiteral("sentence"))->text();
    QVERIFY2(summary.contains(QStringLiteral("0 words replaced, %1 words skipped").arg(steps)), qPrintable(summary));
    QCOMPARE(Button("cancel")->text(), QStringLiteral("Close"));
}

void tst_demowindow::replaceEditsTheText()
{
    auto* subject = qobject_cast<QLineEdit*>(FWindow->Edits().at(0));
    QVERIFY(subject);
    const QString before = subject->text();
    FWindow->CheckSpelling();
    QVERIFY(WaitForAnswerOrEnd());
    QVERIFY(FWindow->SpellWindow()->AwaitsAnswer());
    const QString error = FWindow->SpellWindow()->Scan().ErrorText();
    QVERIFY(before.contains(error));
    auto* suggestions = FWindow->SpellWindow()->findChild<QListWidget*>(QStringLiteral("suggestions"));
    auto* replacement = FWindow->SpellWindow()->findChild<QLineEdit*>(QStringLiteral("replacement"));
    QVERIFY(suggestions->count() > 0);
    // The first suggestion is preselected and fills the replacement.
    QCOMPARE(replacement->text(), suggestions->item(0)->text());
    replacement->setText(QStringLiteral("gathering"));
    Button("replace")->click();
    QVERIFY(WaitForAnswerOrEnd());
    QCOMPARE(subject->text(), QString(before).replace(error, QStringLiteral("gathering")));
}

void tst_demowindow::cancelEndsTheScan()
{
    FWindow->CheckSpelling();
    QVERIFY(WaitForAnswerOrEnd());
    QVERIFY(FWindow->SpellWindow()->Scan().Active());
    Button("cancel")->click();
    QVERIFY(!FWindow->SpellWindow()->Scan().Active());
    QVERIFY(!FWindow->SpellWindow()->isVisible());
    // The controller's late report of the cancel leaves the window closed.
    QTest::qWait(50);
    QVERIFY(!FWindow->SpellWindow()->isVisible());
}

// What the user chose is saved when the window closes and is back at the next start: the
// checker's configuration in the user's store, the colour and the options beside it.
void tst_demowindow::configurationSurvivesARestart()
{
    TQORDictionary* hyphenation = nullptr;
    for (TQORDictionary* dict : FChecker->Dictionaries({TQORDictKind::dkHyph}, true))
        hyphenation = dict;
    QVERIFY(hyphenation);
    hyphenation->SetActive(false);
    FChecker->SetLiveSpellColor(0xFF0000); // blue
    FWindow->SetSaveOnClose(true);
    QVERIFY(FWindow->close());
    cleanup();

    FChecker = std::make_unique<TQORSpellChecker>();
    FSession = std::make_unique<TDemoSession>(*FChecker, TQORSpellDemoUtils::DefaultDictsFolder());
    FSession->Start(true);
    FWindow = std::make_unique<TMainWindow>(*FChecker, *FSession);
    FWindow->SetSaveOnClose(false);
    FWindow->RestorePreferences();
    QCOMPARE(FChecker->LiveSpellColor(), TColor(0xFF0000));
    QVERIFY(FChecker->HasActiveDicts({TQORDictKind::dkSpell}));
    QVERIFY(!FChecker->HasActiveDicts({TQORDictKind::dkHyph}));

    // The next run without ARestore starts from the folder again, whatever was saved.
    cleanup();
    FChecker = std::make_unique<TQORSpellChecker>();
    FSession = std::make_unique<TDemoSession>(*FChecker, TQORSpellDemoUtils::DefaultDictsFolder());
    FSession->Start(false);
    QVERIFY(FChecker->HasActiveDicts({TQORDictKind::dkHyph}));
}

void tst_demowindow::colorConversion_data()
{
    QTest::addColumn<TColor>("tcolor");
    QTest::addColumn<QColor>("qcolor");
    QTest::newRow("red is the low byte") << TColor(0x0000FF) << QColor(255, 0, 0);
    QTest::newRow("blue is the high byte") << TColor(0xFF0000) << QColor(0, 0, 255);
    QTest::newRow("mixed") << TColor(0x336699) << QColor(0x99, 0x66, 0x33);
    QTest::newRow("black") << TColor(0) << QColor(0, 0, 0);
}

void tst_demowindow::colorConversion()
{
    QFETCH(TColor, tcolor);
    QFETCH(QColor, qcolor);
    QCOMPARE(DemoColor::ToQColor(tcolor), qcolor);
    QCOMPARE(DemoColor::ToTColor(qcolor), tcolor);
    // A translucent choice still gives an opaque underline colour.
    QColor translucent = qcolor;
    translucent.setAlpha(40);
    QCOMPARE(DemoColor::ToTColor(translucent), tcolor);
}

void tst_demowindow::errorContext_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("one sentence") << "We beleive it." << "beleive" << "We " << " it.";
    QTest::newRow("the sentence of the word") << "First one. Then the seconnd one. Last." << "seconnd"
                                              << "Then the " << " one.";
    QTest::newRow("at the start") << "Teh end." << "Teh" << "" << " end.";
}

void tst_demowindow::errorContext()
{
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QLineEdit edit(text);
    QVERIFY(EditAccess::Select(&edit, word));
    const EditAccess::TErrorContext context = EditAccess::ErrorContext(&edit);
    QCOMPARE(context.Word, word);
    QCOMPARE(context.Before, before);
    QCOMPARE(context.After, after);
}

// A long sentence is cut to a window around the word, between words.
void tst_demowindow::errorContextLongSentence()
{
    const QStringList words = QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron").split(' ');
    const QString filler = words.join(' ');
    QLineEdit edit(filler + QStringLiteral(" wrongg ") + filler);
    QVERIFY(EditAccess::Select(&edit, QStringLiteral("wrongg")));
    const EditAccess::TErrorContext context = EditAccess::ErrorContext(&edit);
    QCOMPARE(context.Word, QStringLiteral("wrongg"));
    QVERIFY(context.Before.startsWith(QStringLiteral("…")));
    QVERIFY(context.After.endsWith(QStringLiteral("…")));
    QVERIFY(context.Before.size() <= 82 && context.After.size() <= 82);
    QVERIFY(context.Before.size() > 40 && context.After.size() > 40);
    for (const QString& side : {context.Before, context.After})
        for (const QString& word : side.split(' ', Qt::SkipEmptyParts))
            QVERIFY2(words.contains(QString(word).remove(QStringLiteral("…"))), qPrintable(word));
}

// The word whose hyphenation is shown: the selection, else the word around the caret.
void tst_demowindow::selectedWord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selected"); // characters selected from the caret on
    QTest::addColumn<QString>("word");
    QTest::newRow("caret inside a word") << "the hyphenation point" << 7 << 0 << "hyphenation";
    QTest::newRow("caret after a word") << "the hyphenation point" << 15 << 0 << "hyphenation";
    QTest::newRow("letters beyond ASCII") << "die Straße hier" << 6 << 0 << "Straße";
    QTest::newRow("apostrophe inside") << "it isn't so" << 4 << 0 << "isn't";
    QTest::newRow("selection") << "the hyphenation point" << 4 << 6 << "hyphen";
    QTest::newRow("caret between spaces") << "a  b" << 2 << 0 << "";
}

void tst_demowindow::selectedWord()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, selected);
    QFETCH(QString, word);
    QLineEdit edit(text);
    if (selected > 0)
        edit.setSelection(caret, selected);
    else
        edit.setCursorPosition(caret);
    QCOMPARE(EditAccess::SelectedWord(&edit), word);
}

// Add to Dictionary and Ignore All take the word out of every error and go on to the next one.
void tst_demowindow::addAndIgnoreMoveOn()
{
    const QString file = TQORPersonalWords::DefaultFileName();
    QFile::remove(file);
    FWindow->CheckSpelling();
    QVERIFY(WaitForAnswerOrEnd());
    const QString added = FWindow->SpellWindow()->Scan().ErrorText();
    QVERIFY(!added.isEmpty());
    QVERIFY(Button("add")->isEnabled());
    Button("add")->click();
    QVERIFY(WaitForAnswerOrEnd());
    QVERIFY(FChecker->Spell(added));
    QFile words(file);
    QVERIFY(words.open(QIODevice::ReadOnly));
    QCOMPARE(words.readAll(), added.toUtf8() + '\n');

    QVERIFY(FWindow->SpellWindow()->AwaitsAnswer());
    const QString ignored = FWindow->SpellWindow()->Scan().ErrorText();
    QVERIFY(ignored != added);
    Button("ignore")->click();
    QVERIFY(WaitForAnswerOrEnd());
    QCOMPARE(FChecker->IgnoredWords(), QStringList{ignored});
    if (FWindow->SpellWindow()->AwaitsAnswer())
        QVERIFY(FWindow->SpellWindow()->Scan().ErrorText() != ignored);
    QVERIFY(QFile::remove(file));
}

// The settings' word list: shows the file's words, adds and removes through the checker.
void tst_demowindow::personalWordsDialog()
{
    const QString file = TQORPersonalWords::DefaultFileName();
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    {
        QFile words(file);
        QVERIFY(words.open(QIODevice::WriteOnly | QIODevice::Truncate));
        words.write("zebrafish\nqorspell\n");
    }
    TPersonalWordsDialog dialog(*FChecker, FWindow.get());
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("words"));
    auto* newWord = dialog.findChild<QLineEdit*>(QStringLiteral("newWord"));
    auto* add = dialog.findChild<QPushButton*>(QStringLiteral("add"));
    auto* remove = dialog.findChild<QPushButton*>(QStringLiteral("remove"));
    // The checker had read the list before the file was written: the watcher brings the words.
    QTRY_COMPARE(list->count(), 2);
    QVERIFY(!add->isEnabled());
    newWord->setText(QStringLiteral("Blorbix"));
    add->click();
    QCOMPARE(list->count(), 3);
    QVERIFY(FChecker->Spell(QStringLiteral("BLORBIX")));
    // The added word is the current one; the user picks another instead.
    QCOMPARE(list->currentItem()->text(), QStringLiteral("Blorbix"));
    list->clearSelection();
    list->findItems(QStringLiteral("zebrafish"), Qt::MatchExactly).first()->setSelected(true);
    QVERIFY(remove->isEnabled());
    remove->click();
    QCOMPARE(list->count(), 2);
    QFile words(file);
    QVERIFY(words.open(QIODevice::ReadOnly));
    QCOMPARE(words.readAll(), QByteArray("qorspell\nBlorbix\n"));
    words.close();
    QVERIFY(QFile::remove(file));
}

QTEST_MAIN(tst_demowindow)
#include "tst_demowindow.moc"
