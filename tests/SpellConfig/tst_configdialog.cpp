/*
 * Tests the spell configuration dialog without driving its form much. Execute refuses to run while
 * no live checker is linked. The four permission hooks return true, or the answer of a set
 * handler. The streamed text writes and reads back the checker reference, the caption, the initial
 * folder and ShowFiles. Deleting the dialog while its form is open makes Execute return false.
 * Tests that need the open form arm FormDriver::WhenShown before Execute, so their action runs
 * inside the modal loop and the form is closed after it.
 */
#include "FormDriver.h"

#include "SpellChecker/TQORDictFile.h"
#include "SpellChecker/TQORDictionary.h"
#include "SpellChecker/TQORSpellChecker.h"
#include "SpellDialogs/TQORSpellConfigDialog.h"
#include "platform/TComponentReader.h"
#include "platform/TComponentWriter.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

// QTest runs the private slots in declaration order and feeds each _data slot's rows to the slot
// of the same name.
class tst_ConfigDialog : public QObject
{
    Q_OBJECT

private slots:
    void executeWithoutChecker();
    void hooks_data();
    void hooks();
    void writes_data();
    void writes();
    void reads_data();
    void reads();
    void dialogDeletedWhileOpen_data();
    void dialogDeletedWhileOpen();
};

// No checker: false at once, and no window ever appears.
void tst_ConfigDialog::executeWithoutChecker()
{
    TQORSpellConfigDialog dialog;
    bool shown = false;
    QTimer watch;
    // Polls every millisecond while events run; the || keeps shown true once OpenForm has returned
    // the form even once.
    connect(&watch, &QTimer::timeout, this, [&] { shown = shown || FormDriver::OpenForm(); });
    watch.start(1);
    // No WhenShown action is armed here, so a modal form opened by either call would stay open and
    // block the test.
    QVERIFY(!dialog.Execute());
    QVERIFY(!dialog.ExecuteWithParent(nullptr));
    // Lets a pending timeout of the watch run before shown is read.
    QCoreApplication::processEvents();
    QVERIFY(!shown);
    // A form created but never made visible escapes OpenForm, so the top-level widgets are also
    // searched by the form's object name.
    const QWidgetList windows = QApplication::topLevelWidgets();
    QVERIFY(std::none_of(windows.begin(), windows.end(),
                         [](QWidget* w) { return w->objectName() == u"QORSpellConfigForm"; }));

    // A checker that is linked and destroyed again leaves the dialog refusing to run.
    auto checker = std::make_unique<TQORSpellChecker>();
    // reset destroys the checker right after linking and nothing tells the dialog, yet Execute
    // must still return false.
    dialog.SetSpellChecker(checker.get());
    checker.reset();
    QVERIFY(!dialog.Execute());
}

// Every hook answers true without a handler; with one, the handler gets the dialog and the
// object and its answer, preset to true, is returned.
void tst_ConfigDialog::hooks_data()
{
    // answer is what each handler writes into its flag and what each Allow call must return; the
    // no-handler row expects true.
    QTest::addColumn<bool>("withHandler");
    QTest::addColumn<bool>("answer");
    QTest::newRow("no handler") << false << true;
    QTest::newRow("handler allows") << true << true;
    QTest::newRow("handler refuses") << true << false;
}

void tst_ConfigDialog::hooks()
{
    QFETCH(bool, withHandler);
    QFETCH(bool, answer);
    TQORSpellConfigDialog dialog;
    TQORSpellChecker checker;
    // The handlers only compare AFile and ADict with these addresses, which checks that each hook
    // passes on the pointer it was given.
    auto* file = reinterpret_cast<TQORDictFile*>(quintptr(0x10));
    auto* dict = reinterpret_cast<TQORDictionary*>(quintptr(0x20));
    QStringList calls;
    if (withHandler) {
        dialog.SetOnAddFile([&](QObject* Sender, const QString& AFileName, bool& Allow) {
            // Allow is printed before it is overwritten, so the 1 at the end of each expected
            // entry shows that the dialog presets it to true.
            calls << QStringLiteral("add %1 %2 %3").arg(Sender == &dialog).arg(AFileName).arg(Allow);
            Allow = answer;
        });
        // Builds one lambda per hook, tagged with AName, because remove and show share one
        // signature.
        const auto fileHandler = [&](const char* AName) {
            return [&, AName](QObject* Sender, TQORDictFile* AFile, bool& Allow) {
                calls << QStringLiteral("%1 %2 %3 %4").arg(QLatin1String(AName)).arg(Sender == &dialog).arg(AFile == file).arg(Allow);
                Allow = answer;
            };
        };
        dialog.SetOnRemoveFile(fileHandler("remove"));
        dialog.SetOnShowFile(fileHandler("show"));
        dialog.SetOnShowDictionary([&](QObject* Sender, TQORDictionary* ADict, bool& AShow) {
            calls << QStringLiteral("dict %1 %2 %3").arg(Sender == &dialog).arg(ADict == dict).arg(AShow);
            AShow = answer;
        });
    }
    // The order of these four calls fixes the order of the expected calls list.
    QCOMPARE(dialog.AllowFileAdd(QStringLiteral("/x.oxt")), answer);
    QCOMPARE(dialog.AllowFileRemove(file), answer);
    QCOMPARE(dialog.AllowShowFile(file), answer);
    QCOMPARE(dialog.AllowShowDict(dict), answer);
    if (withHandler)
        QCOMPARE(calls, QStringList({"add 1 /x.oxt 1", "remove 1 1 1", "show 1 1 1", "dict 1 1 1"}));
    // The hooks leave ShowFiles, Caption and InitialDir alone; a fresh dialog has ShowFiles true
    // and both texts empty.
    QVERIFY(dialog.ShowFiles());
    QVERIFY(dialog.Caption().isEmpty());
    QVERIFY(dialog.InitialDir().isEmpty());
}

// The checker as a reference by name, the texts, and ShowFiles only when false.
void tst_ConfigDialog::writes_data()
{
    // text is the exact streamed form; the fresh row shows that an unlinked dialog with default
    // values writes no property lines.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("initialDir");
    QTest::addColumn<bool>("showFiles");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<QString>("text");
    QTest::newRow("fresh") << QString() << QString() << true << false
                           << "object ConfigDialog1: TQORSpellConfigDialog\nend\n";
    QTest::newRow("linked") << QString() << QString() << true << true
                            << "object ConfigDialog1: TQORSpellConfigDialog\n  SpellChecker = SpellChecker1\nend\n";
    QTest::newRow("all set") << QStringLiteral("W\u00f6rter 'x'") << QStringLiteral("/data/dicts") << false << true
                             << "object ConfigDialog1: TQORSpellConfigDialog\n"
                                "  SpellChecker = SpellChecker1\n"
                                "  Caption = 'W'#246'rter ''x'''\n"
                                "  InitialDir = '/data/dicts'\n"
                                "  ShowFiles = False\n"
                                "end\n";
}

void tst_ConfigDialog::writes()
{
    QFETCH(QString, caption);
    QFETCH(QString, initialDir);
    QFETCH(bool, showFiles);
    QFETCH(bool, linked);
    QFETCH(QString, text);
    // Checker and dialog share this parent, which deletes both when the test returns; the copy
    // below is made under the same parent.
    QObject form;
    auto* checker = new TQORSpellChecker(&form);
    checker->setObjectName(QStringLiteral("SpellChecker1"));
    auto* dialog = new TQORSpellConfigDialog(&form);
    dialog->setObjectName(QStringLiteral("ConfigDialog1"));
    // The expected text lists SpellChecker before Caption even though it is set last, so the
    // written order comes from the dialog and not from the order of the setter calls.
    dialog->SetCaption(caption);
    dialog->SetInitialDir(initialDir);
    dialog->SetShowFiles(showFiles);
    if (linked)
        dialog->SetSpellChecker(checker);
    QCOMPARE(TComponentWriter::WriteToString(dialog), text);

    // And back, into a fresh dialog beside the checker.
    auto* copy = new TQORSpellConfigDialog(&form);
    copy->setObjectName(QStringLiteral("ConfigDialog1"));
    // For the unlinked rows the text has no SpellChecker line, so the copy's link has to stay
    // null.
    TComponentReader::ReadFromString(text, copy);
    QCOMPARE(copy->Caption(), caption);
    QCOMPARE(copy->InitialDir(), initialDir);
    QCOMPARE(copy->ShowFiles(), showFiles);
    // A linked row must resolve the name SpellChecker1 back to the very checker object.
    QCOMPARE(copy->SpellChecker(), linked ? checker : nullptr);
}

void tst_ConfigDialog::reads_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("showFiles");
    // Only ShowFiles varies; the rows check that a left-out line and an explicit True give the
    // same result.
    QTest::newRow("ShowFiles left out") << QString() << true;
    QTest::newRow("ShowFiles = True") << QStringLiteral("  ShowFiles = True\n") << true;
    QTest::newRow("ShowFiles = False") << QStringLiteral("  ShowFiles = False\n") << false;
}

// A text that leaves ShowFiles out reads it as true.
void tst_ConfigDialog::reads()
{
    QFETCH(QString, body);
    QFETCH(bool, showFiles);
    // A default-constructed dialog already has ShowFiles true, so the left-out row also shows that
    // reading does not clear it.
    TQORSpellConfigDialog fresh;
    TComponentReader::ReadFromString(QStringLiteral("object TQORSpellConfigDialog\n") + body + QStringLiteral("end\n"), &fresh);
    QCOMPARE(fresh.ShowFiles(), showFiles);
}

// Application code that deletes the dialog while its form is open (from a timer, or from the
// dialog's own event while the form removes a file) closes the form; Execute returns false and
// touches nothing of the dialog afterwards.
void tst_ConfigDialog::dialogDeletedWhileOpen_data()
{
    QTest::addColumn<bool>("fromHandler");
    QTest::newRow("from a timer") << false;
    QTest::newRow("from OnRemoveFile") << true;
}

void tst_ConfigDialog::dialogDeletedWhileOpen()
{
    // fromHandler chooses between deleting the dialog directly in the action and deleting it from
    // inside its own OnRemoveFile call.
    QFETCH(bool, fromHandler);
    TQORSpellChecker checker;
    // One file entry gives the files view a row 0 to select for the Remove click.
    checker.Files()->Add()->SetFileName(QStringLiteral("/nowhere/a.oxt"));
    // Heap-allocated so that the handler or the action can delete it while Execute is still
    // running on it.
    auto* dialog = new TQORSpellConfigDialog;
    dialog->SetSpellChecker(&checker);
    // Runs inside the dialog's own AllowFileRemove call and leaves Allow at its preset true.
    dialog->SetOnRemoveFile([&](QObject*, TQORDictFile*, bool&) { delete dialog; });
    bool closed = false;
    FormDriver::WhenShown([&](QDialog* AForm) {
        // The QPointer goes null if deleting the dialog destroys the form, so closed counts either
        // a destroyed or a hidden form.
        const QPointer<QDialog> form(AForm);
        if (fromHandler) {
            auto* files = AForm->findChild<QTreeWidget*>(QStringLiteral("FilesView"));
            files->setCurrentItem(files->topLevelItem(0));
            AForm->findChild<QPushButton*>(QStringLiteral("RemoveButton"))->click();
        } else {
            delete dialog;
        }
        // Read inside the action, while the test's own loop is still running in Execute.
        closed = !form || !form->isVisible();
    });
    // The pointer is used only to start Execute; the test reads no member of the dialog once the
    // action has deleted it.
    QVERIFY(!dialog->Execute());
    QVERIFY(closed);
    // The file stays: its removal was for a dialog that is gone.
    QCOMPARE(checker.Files()->Count(), 1);
}

// Creates the QApplication that OpenForm and the form widgets need, then runs every slot.
QTEST_MAIN(tst_ConfigDialog)
#include "tst_configdialog.moc"
