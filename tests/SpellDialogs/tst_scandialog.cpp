/*
 * Qt Test suite for the spelling scan controller TQORSpellScanDialog. The Scan fixture builds a
 * window of three checker-linked edits, one unlinked button and an outside line edit. It also
 * supplies a FakeChecker with a fixed set of misspellings and counts the controller's OnChange and
 * OnFinished notifications. Tests drive Execute, Skip, Replace, Suggest and Cancel, and compare
 * the errors visited, written as "Name:word", with expected lists. They also check that
 * notifications arrive later through the event loop, never from inside the call. Other tests cover
 * the OnNextControl, OnShowControl and OnSuggest hooks, TAsyncNotifier's timer merging, streaming
 * of Delay, a real dictionary, and handlers that destroy controls, the checker or the controller
 * mid-scan.
 */
#include "SpellChecker/TQORDictFile.h"
#include "SpellChecker/TQORDictFiles.h"
#include "SpellChecker/TQORSpellChecker.h"
#include "SpellDialogs/TAsyncNotifier.h"
#include "SpellDialogs/TQORSpellScanDialog.h"
#include "framework/TQORSpellObject.h"
#include "platform/TComponentWriter.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBox>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// A checker whose verdicts the test sets: every word is correct but the listed ones; the
// suggestion for a word is the word in capitals.
class FakeChecker : public TQORSpellChecker
{
public:
    // Lookup is exact and case-sensitive, so "Bda" or the suggestion "BDA" count as correct; only
    // these five lower-case words are errors.
    QSet<QString> misspelled{QStringLiteral("bda"), QStringLiteral("wrnog"), QStringLiteral("tpyo"),
                             QStringLiteral("erorr"), QStringLiteral("mispeled")};

    bool LinksActive() override { return true; }
    // DoSpell answers true for a correct word, so membership in misspelled is negated.
    bool DoSpell(const char16_t* AWord) override { return !misspelled.contains(QString::fromUtf16(AWord)); }
    void DoSuggest(const char16_t* AWord, QStringList& AList) override
    {
        // Appends without clearing, so entries the caller already put in AList stay in front:
        // suggestAndReplace expects {"kept", "BDA", ...}.
        AList.append(QString::fromUtf16(AWord).toUpper());
    }
};

// Lets every timer that falls due within AMs fire first: the test's own timer, armed now for AMs,
// comes after them. For checking that a notification did NOT come.
void Settle(int AMs = 60)
{
    // QTRY_VERIFY processes events while it polls, which is what lets earlier timers and deferred
    // deletions run before fired turns true.
    bool fired = false;
    QTimer::singleShot(AMs, qApp, [&fired] { fired = true; });
    QTRY_VERIFY(fired);
}

// Reads the text of any of the three edit kinds; any other widget, such as the button D, or a null
// pointer gives an empty string, because qobject_cast of null is null.
QString TextOf(const QWidget* AEdit)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(AEdit))
        return line->text();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(AEdit))
        return plain->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(AEdit))
        return rich->toPlainText();
    return QString();
}

// A window with three checked edits A (a QLineEdit), B (a QPlainTextEdit) and C (a QTextEdit), a
// widget D that has no link, a line edit "other" outside every scan (to put the focus elsewhere,
// as a spelling window of its own would), a fake checker and a scan controller that records its
// notifications. Checker, dialog and widgets live on the heap so that a test may destroy them.
class Scan
{
public:
    // ATexts may hold fewer than three entries: padding with three empty strings makes {"bda"}
    // give A = "bda" with B and C empty; entries past the third are ignored.
    explicit Scan(const QStringList& ATexts = {})
        : window(std::make_unique<QWidget>())
        , checker(new FakeChecker)
        , dialog(new TQORSpellScanDialog)
    {
        auto* layout = new QVBoxLayout(window.get());
        const QStringList texts = ATexts + QStringList(3, QString());
        QWidget* edits[] = {new QLineEdit, new QPlainTextEdit, new QTextEdit};
        for (int i = 0; i < 3; ++i) {
            // Names are 'A' + i, so "A", "B", "C"; Controls, Visit and every test row rely on
            // these single-letter names.
            edits[i]->setObjectName(QString(QChar(u'A' + i)));
            layout->addWidget(edits[i]);
            SetText(edits[i], texts.at(i));
            // Only A, B and C are linked to the checker; D is never enabled, which is what the "a
            // control without a link" row depends on.
            TQORSpellChecker::EnableControl(edits[i], checker);
            controls.insert(edits[i]->objectName(), edits[i]);
        }
        auto* button = new QPushButton(QStringLiteral("D"));
        button->setObjectName(QStringLiteral("D"));
        layout->addWidget(button);
        controls.insert(QStringLiteral("D"), button);
        other = new QLineEdit;
        other->setObjectName(QStringLiteral("other"));
        layout->addWidget(other);
        // The default OnChange handler asserts the sender is this controller and counts; a test
        // that installs its own handler must count itself, as skipFromOnChange and hostileHandlers
        // do.
        dialog->SetSpellChecker(checker);
        dialog->SetOnChange([this](QObject* Sender) {
            QCOMPARE(Sender, dialog.data());
            ++changes;
        });
        // One entry per finish, holding its canceled flag: a normal end reads {false}, a cancel
        // {true}.
        dialog->SetOnFinished([this](QObject*, bool ACanceled) { finished.append(ACanceled); });
    }
    // Controller first, then the window with every widget it owns, then the checker. The members
    // are QPointers, so an object a test already destroyed reads null here and deleting null does
    // nothing.
    ~Scan()
    {
        delete dialog;
        window.reset();
        delete checker;
    }

    // Shows the window and makes it active, so that focus can be given and read.
    bool Show()
    {
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }

    static void SetText(QWidget* AEdit, const QString& AText)
    {
        if (auto* line = qobject_cast<QLineEdit*>(AEdit))
            line->setText(AText);
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(AEdit))
            plain->setPlainText(AText);
        else if (auto* rich = qobject_cast<QTextEdit*>(AEdit))
            rich->setPlainText(AText);
    }

    // The controls named by the letters of ANames ("ABA").
    QList<QWidget*> Controls(const QString& ANames) const
    {
        // Unknown letters and destroyed controls yield null entries, because QMap::value returns a
        // default QPointer; "ABA" gives {A, B, A}.
        QList<QWidget*> list;
        for (QChar c : ANames)
            list.append(controls.value(QString(c)));
        return list;
    }
    QWidget* Control(const QString& AName) const { return controls.value(AName); }

    // "B:bda" for the current error, "-" when there is none.
    QString Visit() const
    {
        QWidget* c = dialog->Control();
        // Formats the current stop as "B:bda", or "-" when the controller has no current control.
        return c ? c->objectName() + u':' + dialog->ErrorText() : QStringLiteral("-");
    }
    // Each error from the current one on, skipping, to the end of the scan.
    QStringList SkipAll(bool AFound)
    {
        QStringList visits;
        // Records the current error before each Skip; the guard stops at 100 steps if Skip kept
        // returning true. A false AFound returns an empty list without touching the controller.
        for (int guard = 0; AFound && guard < 100; ++guard) {
            visits.append(Visit());
            AFound = dialog->Skip();
        }
        return visits;
    }

    // Only the window is owned directly; checker, dialog, controls and other are QPointers so
    // tests can see when one was destroyed.
    std::unique_ptr<QWidget> window;
    QPointer<FakeChecker> checker;
    QPointer<TQORSpellScanDialog> dialog;
    QMap<QString, QPointer<QWidget>> controls;
    QPointer<QLineEdit> other;
    int changes = 0;
    QList<bool> finished;
};

// Connects ASlot to AEdit's first or second signal.
template <class TEdit, class TFirst, class TSecond>
void ConnectEither(TEdit* AEdit, bool AFirst, TFirst AFirstSignal, TSecond ASecondSignal, const std::function<void()>& ASlot)
{
    // The choice is made at run time between two signals of different signatures; the slot takes
    // no arguments, so Qt drops whatever the signal carries.
    if (AFirst)
        QObject::connect(AEdit, AFirstSignal, AEdit, ASlot);
    else
        QObject::connect(AEdit, ASecondSignal, AEdit, ASlot);
}

} // namespace

// Each _data slot fills a table whose rows run the slot of the same name once per row.
class tst_ScanDialog : public QObject
{
    Q_OBJECT

private slots:
    void scan_data();
    void scan();
    void showsAndFocusesTheControl();
    void idleOperations();
    void cancel();
    void secondExecuteDuringScan_data();
    void secondExecuteDuringScan();
    void destroyedControl_data();
    void destroyedControl();
    void nextControl_data();
    void nextControl();
    void hiddenPageBroughtToFront_data();
    void hiddenPageBroughtToFront();
    void hiddenWindowShown();
    void notifierTimer_data();
    void notifierTimer();
    void delayAtMostZero_data();
    void delayAtMostZero();
    void burstGivesOneChange();
    void skipFromOnChange_data();
    void skipFromOnChange();
    void checkerChanged_data();
    void checkerChanged();
    void suggestAndReplace();
    void delayStreamedWhenNotDefault();
    void realChecker();
    void hostileHandlers_data();
    void hostileHandlers();
};

void tst_ScanDialog::scan_data()
{
    // The texts of A, B and C, the controls of Execute by name (D has no link; empty: Execute()),
    // the errors visited by skipping from the first to the end, and the notifications.
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("controls");
    QTest::addColumn<QStringList>("visits");
    QTest::addColumn<int>("changes");

    const QStringList spread{QStringLiteral("a bda and a wrnog"), QString(), QStringLiteral("one tpyo")};
    // Empty controls calls Execute() with no list, and with no OnNextControl handler the test
    // expects nothing to be found.
    QTest::newRow("empty list") << spread << "" << QStringList() << 0;
    QTest::newRow("error only in the second")
        << QStringList{QStringLiteral("all fine"), QStringLiteral("fine\nbut bda"), QStringLiteral("fine")} << "AB"
        << QStringList{QStringLiteral("B:bda")} << 1;
    // A "a bda and a wrnog" gives two stops, B is empty, C "one tpyo" gives one: three visits, and
    // three changes as traced in scan().
    QTest::newRow("skipping to the end") << spread << "ABC"
                                         << QStringList{QStringLiteral("A:bda"), QStringLiteral("A:wrnog"),
                                                        QStringLiteral("C:tpyo")}
                                         << 3;
    // "CACA" lists each control twice, yet the expected visits show each scanned once, in order of
    // first appearance: C, then A.
    QTest::newRow("a control listed twice")
        << spread << "CACA" << QStringList{QStringLiteral("C:tpyo"), QStringLiteral("A:bda"), QStringLiteral("A:wrnog")}
        << 3;
    QTest::newRow("a control without a link") << spread << "DC" << QStringList{QStringLiteral("C:tpyo")} << 1;
    QTest::newRow("nothing misspelled") << QStringList{QStringLiteral("fine"), QStringLiteral("good")} << "AB"
                                        << QStringList() << 0;
    // Blank lines and a trailing newline in B do not stop the scan; its three errors come in text
    // order.
    QTest::newRow("errors over paragraphs")
        << QStringList{QString(), QStringLiteral("bda\n\nfine\nx wrnog tpyo\n")} << "B"
        << QStringList{QStringLiteral("B:bda"), QStringLiteral("B:wrnog"), QStringLiteral("B:tpyo")} << 3;
}

void tst_ScanDialog::scan()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, controls);
    QFETCH(QStringList, visits);
    QFETCH(int, changes);
    Scan scan(texts);
    QVERIFY(scan.Show());
    // An empty column selects the no-argument overload; otherwise the named controls are looked
    // up, nulls and all.
    bool found = controls.isEmpty() ? scan.dialog->Execute() : scan.dialog->Execute(scan.Controls(controls));
    QCOMPARE(found, !visits.isEmpty());
    QCOMPARE(scan.dialog->Active(), found);
    // Nothing is reported from inside the operation.
    QCOMPARE(scan.changes, 0);
    QVERIFY(scan.finished.isEmpty());
    // The first change report follows Execute through the event loop, not from inside it.
    if (found)
        QTRY_COMPARE(scan.changes, 1);

    QStringList seen;
    // Each pass records the current stop and skips; the guard of 100 steps bounds a runaway scan.
    for (int step = 0; found && step < 100; ++step) {
        seen.append(scan.Visit());
        QVERIFY(scan.dialog->IsOnError());
        found = scan.dialog->Skip();
        // Each step reports once, later: a change while the scan runs, the end after it.
        if (found)
            QTRY_COMPARE(scan.changes, seen.size() + 1);
    }
    QCOMPARE(seen, visits);
    QVERIFY(!scan.dialog->Active());
    QTRY_COMPARE(scan.finished, QList<bool>{false});
    // Waits past any late tick to prove no extra change or second finish arrives.
    Settle();
    QCOMPARE(scan.changes, changes);
    QCOMPARE(scan.finished, QList<bool>{false});
    QCOMPARE(scan.dialog->Control(), nullptr);
}

void tst_ScanDialog::showsAndFocusesTheControl()
{
    Scan scan({QStringLiteral("fine"), QStringLiteral("fine"), QStringLiteral("fine and bda")});
    QVERIFY(scan.Show());
    // Focus starts elsewhere, so the controller has to move it to C itself.
    scan.other->setFocus();
    QVERIFY(scan.dialog->Execute(scan.Control(QStringLiteral("C"))));
    QWidget* c = scan.Control(QStringLiteral("C"));
    QCOMPARE(scan.dialog->Control(), c);
    QTRY_COMPARE(QApplication::focusWidget(), c);
    // The error is selected in the widget.
    QCOMPARE(static_cast<QTextEdit*>(c)->textCursor().selectedText(), QStringLiteral("bda"));

    // ExecuteWithParent scans what OnNextControl supplies, as Execute() does.
    QWidget* parent = scan.window.get();
    // The handler supplies C only when asked with none (the start) and otherwise leaves the answer
    // as asked.
    scan.dialog->SetOnNextControl([&](QObject*, QWidget*& C) {
        if (!C)
            C = c;
    });
    QVERIFY(scan.dialog->ExecuteWithParent(parent));
    QCOMPARE(scan.Visit(), QStringLiteral("C:bda"));
}

void tst_ScanDialog::idleOperations()
{
    Scan scan({QStringLiteral("bda")});
    QStringList list{QStringLiteral("kept")};
    // With no scan running, every operation is expected to answer false or empty, leave the text
    // alone and report nothing, not even after Cancel.
    QVERIFY(!scan.dialog->Skip());
    QVERIFY(!scan.dialog->Replace(QStringLiteral("x")));
    QCOMPARE(scan.dialog->Control(), nullptr);
    QVERIFY(!scan.dialog->IsOnError());
    QCOMPARE(scan.dialog->ErrorText(), QString());
    scan.dialog->Suggest(list);
    // Suggest with no current error must leave the caller's list untouched.
    QCOMPARE(list, QStringList{QStringLiteral("kept")});
    scan.dialog->Cancel();
    QCOMPARE(TextOf(scan.Control(QStringLiteral("A"))), QStringLiteral("bda"));
    Settle();
    QCOMPARE(scan.changes, 0);
    QVERIFY(scan.finished.isEmpty());
}

void tst_ScanDialog::cancel()
{
    Scan scan({QStringLiteral("bda wrnog")});
    QVERIFY(scan.dialog->Execute(scan.Controls(QStringLiteral("A"))));
    // The cancel comes before the tick that would report Execute's change, so only the finish with
    // canceled true is expected.
    scan.dialog->Cancel();
    QVERIFY(!scan.dialog->Active());
    QTRY_COMPARE(scan.finished, QList<bool>{true});
    QVERIFY(!scan.dialog->Skip());
    // The step and the cancel came within one tick: the tick reports the state it finds.
    QCOMPARE(scan.changes, 0);
    // A second Cancel on an idle controller is expected to add no second finish.
    scan.dialog->Cancel();
    Settle();
    QCOMPARE(scan.finished, QList<bool>{true});
}

void tst_ScanDialog::secondExecuteDuringScan_data()
{
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("found");
    QTest::newRow("finds an error") << "B" << true;
    QTest::newRow("finds none") << "C" << false;
}

void tst_ScanDialog::secondExecuteDuringScan()
{
    QFETCH(QString, second);
    QFETCH(bool, found);
    Scan scan({QStringLiteral("bda"), QStringLiteral("wrnog")});
    QVERIFY(scan.dialog->Execute(scan.Controls(QStringLiteral("A"))));
    QTRY_COMPARE(scan.changes, 1);
    // A second Execute while A's scan runs: when it finds B's error a second change follows and
    // nothing finishes; when C has none, one finish with false comes and changes stays 1.
    QCOMPARE(scan.dialog->Execute(scan.Controls(second)), found);
    Settle();
    // The first scan is never reported as canceled.
    QCOMPARE(scan.finished, found ? QList<bool>() : QList<bool>{false});
    QCOMPARE(scan.changes, found ? 2 : 1);
}

void tst_ScanDialog::destroyedControl_data()
{
    // The scan runs over ABC, each with errors; the test skips to the error named in "at",
    // destroys a control, and skips once more.
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("destroyed");
    QTest::addColumn<QString>("next");
    // For example "an earlier one": stopped at B:wrnog, A is destroyed, and the next Skip must
    // reach C:tpyo.
    QTest::newRow("the current, first of the list") << "A:bda" << "A" << "B:wrnog";
    QTest::newRow("the current, in the middle") << "B:wrnog" << "B" << "C:tpyo";
    QTest::newRow("the current, last of the list") << "C:tpyo" << "C" << "-";
    QTest::newRow("an earlier one") << "B:wrnog" << "A" << "C:tpyo";
    QTest::newRow("a later one") << "A:bda" << "B" << "C:tpyo";
}

void tst_ScanDialog::destroyedControl()
{
    QFETCH(QString, at);
    QFETCH(QString, destroyed);
    QFETCH(QString, next);
    Scan scan({QStringLiteral("bda"), QStringLiteral("wrnog"), QStringLiteral("tpyo")});
    QVERIFY(scan.Show());
    bool found = scan.dialog->Execute(scan.Controls(QStringLiteral("ABC")));
    // Skips until the stop named in "at"; QVERIFY then fails the row if the scan ended first.
    while (found && scan.Visit() != at)
        found = scan.dialog->Skip();
    QVERIFY(found);
    // The user is in the spelling window, not in a scanned control.
    scan.other->setFocus();
    QTRY_VERIFY(scan.other->hasFocus());
    // Deletes the widget itself, so the QPointers in the fixture and any the controller holds go
    // null.
    delete scan.Control(destroyed);
    // "-" means the scan must end on this Skip, so both Skip and Active are expected to be false.
    QCOMPARE(scan.dialog->Skip(), next != u'-');
    QCOMPARE(scan.dialog->Active(), next != u'-');
    if (next != u'-')
        QCOMPARE(scan.Visit(), next);
    // Either the scan ended or a change has been reported; the cancel after it leaves the fixture
    // idle for destruction.
    QTRY_VERIFY(!scan.dialog->Active() || scan.changes > 0);
    scan.dialog->Cancel();
}

void tst_ScanDialog::nextControl_data()
{
    // What the handler does: "A>B" answers B when asked with A, "->A" answers A when asked with
    // none (before the first control), "*>-" answers none whatever it is asked.
    QTest::addColumn<QString>("controls");
    QTest::addColumn<QStringList>("rules");
    QTest::addColumn<QStringList>("visits");
    QTest::addColumn<QString>("listed"); // the controls asked about, in order
    // Asked "-" with no rule, the answer stays none and the list gives A; asked A, the rule gives
    // B; asked B, no rule, so the listed C follows. That makes "-ABC".
    QTest::newRow("inserts a control after the current")
        << "AC" << QStringList{QStringLiteral("A>B")}
        << QStringList{QStringLiteral("A:bda"), QStringLiteral("B:wrnog"), QStringLiteral("C:tpyo")} << "-ABC";
    QTest::newRow("jumps forward") << "ABC" << QStringList{QStringLiteral("A>C")}
                                   << QStringList{QStringLiteral("A:bda"), QStringLiteral("C:tpyo")} << "-AC";
    QTest::newRow("jumps back once")
        << "ABC" << QStringList{QStringLiteral("B>A"), QStringLiteral("A>C")}
        << QStringList{QStringLiteral("A:bda"), QStringLiteral("C:tpyo")} << "-AC";
    // B is never visited: the first control comes from the handler, and after C the handler
    // answers nothing new and the list has nothing after it.
    QTest::newRow("supplies the first control") << "BC" << QStringList{QStringLiteral("->C")}
                                                << QStringList{QStringLiteral("C:tpyo")} << "-C";
    QTest::newRow("supplies every control") << ""
                                            << QStringList{QStringLiteral("->B"), QStringLiteral("B>A")}
                                            << QStringList{QStringLiteral("B:wrnog"), QStringLiteral("A:bda")}
                                            << "-BA";
    // Answering none every time leaves the listed order in force, so all three are visited.
    QTest::newRow("answers none") << "ABC" << QStringList{QStringLiteral("*>-")}
                                  << QStringList{QStringLiteral("A:bda"), QStringLiteral("B:wrnog"),
                                                 QStringLiteral("C:tpyo")}
                                  << "-ABC";
}

void tst_ScanDialog::nextControl()
{
    QFETCH(QString, controls);
    QFETCH(QStringList, rules);
    QFETCH(QStringList, visits);
    QFETCH(QString, listed);
    Scan scan({QStringLiteral("bda"), QStringLiteral("wrnog"), QStringLiteral("tpyo")});
    QVERIFY(scan.Show());
    QString asked;
    QStringList used;
    scan.dialog->SetOnNextControl([&](QObject* Sender, QWidget*& C) {
        QCOMPARE(Sender, scan.dialog.data());
        // Null is written "-" so rules can match the start of the scan.
        const QString name = C ? C->objectName() : QStringLiteral("-");
        asked += name;
        for (const QString& rule : std::as_const(rules)) {
            // Each rule is used once, so that a jump back cannot cycle.
            if ((rule.at(0) == name.at(0) || rule.at(0) == u'*') && !used.contains(rule)) {
                if (rule.at(0) != u'*')
                    used.append(rule);
                // rule.mid(2) is the target name, and a target of "-" answers none.
                C = rule.at(2) == u'-' ? nullptr : scan.Control(rule.mid(2));
                return;
            }
        }
    });
    const bool found = controls.isEmpty() ? scan.dialog->Execute() : scan.dialog->Execute(scan.Controls(controls));
    // SkipAll starts from Execute's result, so an Execute that found nothing gives an empty list.
    QCOMPARE(scan.SkipAll(found), visits);
    QVERIFY(!scan.dialog->Active());
    QCOMPARE(asked, listed);
    QTRY_COMPARE(scan.finished, QList<bool>{false});
}

void tst_ScanDialog::hiddenPageBroughtToFront_data()
{
    // Where B lies: in a hidden box on the second page of a stacked widget on the second page of
    // a tab widget, or on the second page of a tool box; the first pages show.
    QTest::addColumn<QString>("container");
    QTest::addColumn<bool>("handled");
    // Two containers, each with the controller showing the page itself or the handler claiming it:
    // four rows.
    for (const char* container : {"tabs", "tool box"}) {
        QTest::addRow("%s, shown by the controller", container) << container << false;
        QTest::addRow("%s, shown by OnShowControl", container) << container << true;
    }
}

void tst_ScanDialog::hiddenPageBroughtToFront()
{
    QFETCH(QString, container);
    QFETCH(bool, handled);
    Scan scan({QString(), QStringLiteral("a bda")});
    QWidget* b = scan.Control(QStringLiteral("B"));
    auto* page1 = new QWidget;
    auto* page2 = new QWidget;
    QStackedWidget* stack = nullptr;
    QWidget* stackPage1 = nullptr;
    QWidget* box = nullptr;
    // QTabWidget keeps its pages in an internal stacked widget, so page1's grandparent is the tab
    // widget; for the tool box that cast fails and the tool box is searched for instead.
    const auto current = [&]() -> QWidget* {
        if (auto* tabs = qobject_cast<QTabWidget*>(page1->parentWidget()->parentWidget()))
            return tabs->currentWidget();
        return scan.window->findChild<QToolBox*>()->currentWidget();
    };
    if (container == u"tabs") {
        auto* tabs = new QTabWidget;
        tabs->addTab(page1, QStringLiteral("one"));
        tabs->addTab(page2, QStringLiteral("two"));
        stack = new QStackedWidget(page2);
        stackPage1 = new QWidget;
        auto* stackPage2 = new QWidget;
        stack->addWidget(stackPage1);
        stack->addWidget(stackPage2);
        // B sits in box on the second page of a stacked widget on the second tab, three levels
        // hidden.
        box = new QWidget(stackPage2);
        b->setParent(box);
        scan.window->layout()->addWidget(tabs);
    } else {
        auto* tools = new QToolBox;
        tools->addItem(page1, QStringLiteral("one"));
        tools->addItem(page2, QStringLiteral("two"));
        b->setParent(page2);
        scan.window->layout()->addWidget(tools);
    }
    QVERIFY(scan.Show());
    // box is hidden after Show, so B stays invisible even if its pages come to the front; when not
    // handled the controller must show box too.
    if (box)
        box->hide();
    scan.other->setFocus();
    QVERIFY(!b->isVisible());
    QCOMPARE(current(), page1);

    QList<QWidget*> shown;
    scan.dialog->SetOnShowControl([&](QObject*, QWidget* C, bool& AHandled) {
        // The flag is expected to start false, so the handler's answer alone decides.
        QVERIFY(!AHandled);
        shown.append(C);
        AHandled = handled;
    });
    QVERIFY(scan.dialog->Execute({scan.Control(QStringLiteral("A")), b}));
    QCOMPARE(shown, QList<QWidget*>{b});
    QCOMPARE(scan.dialog->Control(), b);
    // A handled show means the controller leaves page, stack and focus alone: B stays hidden and
    // other keeps focus.
    QCOMPARE(b->isVisible(), !handled);
    QCOMPARE(current(), handled ? page1 : page2);
    if (stack)
        QCOMPARE(stack->currentWidget() == stackPage1, handled);
    if (!handled)
        QTRY_COMPARE(QApplication::focusWidget(), b);
    else
        QVERIFY(scan.other->hasFocus());
}

void tst_ScanDialog::hiddenWindowShown()
{
    // A control in a window that is not shown: the window is shown with it.
    Scan scan({QStringLiteral("bda")});
    QWidget* a = scan.Control(QStringLiteral("A"));
    // The window was never shown; Execute is expected to show it along with A.
    QVERIFY(!a->isVisible());
    QVERIFY(scan.dialog->Execute(a));
    QVERIFY(scan.window->isVisible());
    QVERIFY(a->isVisible());
}

void tst_ScanDialog::notifierTimer_data()
{
    // Requests made one right after the other, then whether a tick is pending and its interval.
    QTest::addColumn<QList<int>>("requests");
    QTest::addColumn<int>("interval");
    // Any delay of zero or less becomes an interval of 1 ms.
    QTest::newRow("a step") << QList<int>{0} << 1;
    QTest::newRow("below zero") << QList<int>{-30} << 1;
    QTest::newRow("a change") << QList<int>{200} << 200;
    // Requests merge into one pending tick whose interval is the shortest asked, counting a step
    // as 1: {300, 200, 250} gives 200 and {200, 0} gives 1.
    QTest::newRow("a step after a change") << QList<int>{200, 0} << 1;
    QTest::newRow("a change after a step keeps it soon") << QList<int>{0, 200} << 1;
    QTest::newRow("the shorter of two changes") << QList<int>{300, 200, 250} << 200;
}

void tst_ScanDialog::notifierTimer()
{
    QFETCH(QList<int>, requests);
    QFETCH(int, interval);
    TQORSpellScanDialog dialog;
    int changes = 0;
    int finishes = 0;
    dialog.SetOnChange([&](QObject*) { ++changes; });
    dialog.SetOnFinished([&](QObject*, bool) { ++finishes; });
    // The notifier belongs to a controller with no scan running, so its tick reports a finish
    // rather than a change.
    TAsyncNotifier notifier(&dialog);
    QVERIFY(!notifier.Pending());
    for (int delay : std::as_const(requests))
        notifier.ChangedAsync(delay);
    QVERIFY(notifier.Pending());
    QCOMPARE(notifier.Interval(), interval);
    // One tick for the lot; an idle controller reports the end.
    QTRY_COMPARE(finishes, 1);
    QVERIFY(!notifier.Pending());
    QCOMPARE(changes, 0);
    notifier.ChangedAsync(0);
    // ResetState drops the pending tick; Settle(20) then proves no second finish arrives.
    notifier.ResetState();
    QVERIFY(!notifier.Pending());
    Settle(20);
    QCOMPARE(finishes, 1);
}

void tst_ScanDialog::delayAtMostZero_data()
{
    QTest::addColumn<int>("delay");
    QTest::newRow("zero") << 0;
    QTest::newRow("below zero") << -100;
}

void tst_ScanDialog::delayAtMostZero()
{
    QFETCH(int, delay);
    Scan scan({QStringLiteral("bda")});
    scan.dialog->SetDelay(delay);
    // Delay is read back as set; values of zero or below are not rewritten.
    QCOMPARE(scan.dialog->Delay(), delay);
    QVERIFY(scan.dialog->Execute(scan.Controls(QStringLiteral("A"))));
    QTRY_COMPARE(scan.changes, 1);
    // A change reported by the control comes later, never from inside the edit.
    static_cast<QLineEdit*>(scan.Control(QStringLiteral("A")))->setText(QStringLiteral("bda x"));
    QCOMPARE(scan.changes, 1);
    QTRY_COMPARE(scan.changes, 2);
}

void tst_ScanDialog::burstGivesOneChange()
{
    Scan scan({QString(), QStringLiteral("bda")});
    scan.dialog->SetDelay(40);
    QVERIFY(scan.dialog->Execute(scan.Controls(QStringLiteral("B"))));
    QTRY_COMPARE(scan.changes, 1);
    auto* b = static_cast<QPlainTextEdit*>(scan.Control(QStringLiteral("B")));
    // Twenty appends within the 40 ms delay are expected to merge into a single change;
    // Settle(200) proves no second follows.
    for (int i = 0; i < 20; ++i)
        b->appendPlainText(QStringLiteral("more %1").arg(i));
    QTRY_COMPARE(scan.changes, 2);
    Settle(200);
    QCOMPARE(scan.changes, 2);
}

void tst_ScanDialog::skipFromOnChange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("active");
    QTest::newRow("moves to the next error") << "bda wrnog tpyo" << true;
    QTest::newRow("ends the scan") << "bda" << false;
}

void tst_ScanDialog::skipFromOnChange()
{
    QFETCH(QString, text);
    QFETCH(bool, active);
    Scan scan({text});
    int skips = 0;
    // Replaces the counting handler, so it counts itself, and skips only from its first call.
    scan.dialog->SetOnChange([&](QObject*) {
        ++scan.changes;
        if (skips++ == 0)
            scan.dialog->Skip();
    });
    QVERIFY(scan.dialog->Execute(scan.Controls(QStringLiteral("A"))));
    QTRY_COMPARE(scan.changes, 1);
    // The Skip made inside OnChange moves to wrnog or ends the scan, yet the test expects it to
    // report neither a second change nor a finish.
    QCOMPARE(scan.dialog->Active(), active);
    if (active)
        QCOMPARE(scan.Visit(), QStringLiteral("A:wrnog"));
    Settle();
    QCOMPARE(scan.changes, 1);
    QVERIFY(scan.finished.isEmpty());
}

void tst_ScanDialog::checkerChanged_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("another checker") << "other";
    QTest::newRow("none") << "none";
    QTest::newRow("the checker destroyed") << "destroyed";
}

void tst_ScanDialog::checkerChanged()
{
    QFETCH(QString, change);
    Scan scan({QStringLiteral("bda wrnog")});
    // Declared after scan, so it is destroyed first; the controller may still point at it by then.
    FakeChecker other;
    QVERIFY(scan.dialog->Execute(scan.Controls(QStringLiteral("A"))));
    if (change == u"other")
        scan.dialog->SetSpellChecker(&other);
    else if (change == u"none")
        scan.dialog->SetSpellChecker(nullptr);
    else
        delete scan.checker;
    // Whatever the change of checker, the running scan is expected to end at once and finish as
    // canceled.
    QVERIFY(!scan.dialog->Active());
    QTRY_COMPARE(scan.finished, QList<bool>{true});
    QVERIFY(!scan.dialog->Skip());
}

void tst_ScanDialog::suggestAndReplace()
{
    Scan scan({QStringLiteral("a bda b wrnog"), QStringLiteral("tpyo")});
    QStringList words;
    scan.dialog->SetOnSuggest([&](QObject*, const QString& AWord, QStringList& ASuggestions) {
        words.append(AWord);
        ASuggestions.append(QStringLiteral("extra"));
    });
    QVERIFY(scan.dialog->Execute(scan.Controls(QStringLiteral("AB"))));
    QStringList list{QStringLiteral("kept")};
    // Suggest appends the checker's "BDA" and then the handler's "extra" after "kept", and the
    // handler is told the error word.
    scan.dialog->Suggest(list);
    QCOMPARE(list, (QStringList{QStringLiteral("kept"), QStringLiteral("BDA"), QStringLiteral("extra")}));
    QCOMPARE(words, QStringList{QStringLiteral("bda")});

    // Replace returns whether another error follows: true twice, then false on B's last error,
    // though that replacement is still written.
    QVERIFY(scan.dialog->Replace(QStringLiteral("bad")));
    QCOMPARE(TextOf(scan.Control(QStringLiteral("A"))), QStringLiteral("a bad b wrnog"));
    QCOMPARE(scan.Visit(), QStringLiteral("A:wrnog"));
    QVERIFY(scan.dialog->Replace(QStringLiteral("wrong")));
    QCOMPARE(scan.Visit(), QStringLiteral("B:tpyo"));
    QVERIFY(!scan.dialog->Replace(QStringLiteral("typo")));
    QCOMPARE(TextOf(scan.Control(QStringLiteral("A"))), QStringLiteral("a bad b wrong"));
    QCOMPARE(TextOf(scan.Control(QStringLiteral("B"))), QStringLiteral("typo"));
    QTRY_COMPARE(scan.finished, QList<bool>{false});
}

void tst_ScanDialog::delayStreamedWhenNotDefault()
{
    TQORSpellScanDialog dialog;
    // Default 200 is not written by the component writer; 50 is, as "Delay = 50".
    QCOMPARE(dialog.Delay(), 200);
    QVERIFY(!TComponentWriter::WriteToString(&dialog).contains(QStringLiteral("Delay")));
    dialog.SetDelay(50);
    QVERIFY(TComponentWriter::WriteToString(&dialog).contains(QStringLiteral("Delay = 50")));
}

void tst_ScanDialog::realChecker()
{
    TQORSpellChecker checker;
    // DEFAULT_PACKAGE is supplied by the build; only spelling dictionaries are opened.
    checker.Files()->Add()->SetFileName(QStringLiteral(DEFAULT_PACKAGE));
    checker.OpenAll(true, {TQORDictKind::dkSpell});
    QPlainTextEdit edit;
    edit.setPlainText(QStringLiteral("This sentnce has\ntwo erors in it."));
    TQORSpellChecker::EnableControl(&edit, &checker);
    TQORSpellScanDialog dialog;
    dialog.SetSpellChecker(&checker);
    QVERIFY(dialog.Execute(&edit));
    QCOMPARE(dialog.ErrorText(), QStringLiteral("sentnce"));
    QStringList suggestions;
    dialog.Suggest(suggestions);
    QVERIFY2(suggestions.contains(QStringLiteral("sentence")), qPrintable(suggestions.join(u',')));
    QVERIFY(dialog.Replace(QStringLiteral("sentence")));
    QCOMPARE(dialog.ErrorText(), QStringLiteral("erors"));
    // Skipping the second of the two errors ends the scan, so only the first replacement is in the
    // text.
    QVERIFY(!dialog.Skip());
    QCOMPARE(edit.toPlainText(), QStringLiteral("This sentence has\ntwo erors in it."));
}

void tst_ScanDialog::hostileHandlers_data()
{
    // The event whose handler turns hostile (once), and what it destroys. "cursor" and "text" are
    // slots on the scanned widgets' signals, run while the controller selects an error or
    // replaces one. A widget destroyed from its own signal goes with deleteLater (Qt's own rule);
    // everything else goes at once where the event allows.
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("action");
    // Seven events times five actions give 35 rows.
    const char* events[] = {"next", "show", "suggest", "change", "finished", "cursor", "text"};
    const char* actions[] = {"current", "other control", "checker", "dialog", "dialog later"};
    for (const char* event : events)
        for (const char* action : actions)
            QTest::addRow("%s: %s", event, action) << event << action;
}

void tst_ScanDialog::hostileHandlers()
{
    QFETCH(QString, event);
    QFETCH(QString, action);
    // Each of A, B and C holds two errors, B's across a line break.
    Scan scan({QStringLiteral("bda wrnog"), QStringLiteral("tpyo\nerorr"), QStringLiteral("mispeled bda")});
    QVERIFY(scan.Show());
    bool fired = false;
    bool checkerGone = false;
    // Slots on a widget's own signals cannot delete that widget at once, so they use deleteLater.
    const bool fromWidget = event == u"cursor" || event == u"text";
    // The hostile act, once; C is the control the event is about, if any.
    const auto act = [&](QWidget* C) {
        // fired guards the act to run once, so handlers that stay installed are harmless later.
        if (fired)
            return;
        fired = true;
        if (action == u"current") {
            if (fromWidget)
                C->deleteLater();
            else
                delete C;
        } else if (action == u"other control") {
            // QMap iterates A, B, C, D by key, so this deletes the first surviving edit that is
            // not C; D is skipped.
            for (const QPointer<QWidget>& c : std::as_const(scan.controls))
                if (c && c != C && c->objectName() != u'D') {
                    delete c.data();
                    break;
                }
        } else if (action == u"checker") {
            delete scan.checker;
            checkerGone = true;
        } else if (action == u"dialog") {
            // Deletes the controller from inside its own handler; the loop below reads scan.dialog
            // after each call to see this.
            delete scan.dialog;
        } else {
            scan.dialog->deleteLater();
        }
    };
    // The control a handler without one acts on: the current, else the first left.
    const auto current = [&]() -> QWidget* {
        if (QWidget* c = scan.dialog ? scan.dialog->Control() : nullptr)
            return c;
        for (const QPointer<QWidget>& c : std::as_const(scan.controls))
            if (c)
                return c;
        return nullptr;
    };
    // Held raw only to install handlers, before any act can destroy the controller.
    TQORSpellScanDialog* dialog = scan.dialog;
    if (event == u"next") {
        // Acts only when asked with a control, not on the first ask with none.
        dialog->SetOnNextControl([&](QObject*, QWidget*& C) {
            if (C)
                act(C);
        });
    } else if (event == u"show") {
        dialog->SetOnShowControl([&](QObject*, QWidget* C, bool&) { act(C); });
    } else if (event == u"suggest") {
        dialog->SetOnSuggest([&](QObject*, const QString&, QStringList&) { act(current()); });
    } else if (event == u"change") {
        dialog->SetOnChange([&](QObject*) {
            ++scan.changes;
            act(current());
        });
    } else if (event == u"finished") {
        dialog->SetOnFinished([&](QObject*, bool ACanceled) {
            scan.finished.append(ACanceled);
            act(current());
        });
    } else {
        // Connects every control; D is a QPushButton, matches none of the casts and gets no slot.
        for (const QPointer<QWidget>& c : std::as_const(scan.controls)) {
            QWidget* w = c;
            // w is copied into the slot, so each slot acts on its own widget; act is shared by
            // reference.
            const std::function<void()> slot = [&act, w] { act(w); };
            const bool cursor = event == u"cursor";
            if (auto* line = qobject_cast<QLineEdit*>(w))
                ConnectEither(line, cursor, &QLineEdit::cursorPositionChanged, &QLineEdit::textChanged, slot);
            else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
                ConnectEither(plain, cursor, &QPlainTextEdit::cursorPositionChanged, &QPlainTextEdit::textChanged, slot);
            else if (auto* rich = qobject_cast<QTextEdit*>(w))
                ConnectEither(rich, cursor, &QTextEdit::cursorPositionChanged, &QTextEdit::textChanged, slot);
        }
    }

    // An application's spelling window: suggestions, then replace or skip, until the end.
    bool found = dialog->Execute(scan.Controls(QStringLiteral("ABDC")));
    // Settle(5) lets pending ticks and deleteLater run; the controller is checked again after each
    // call that can run handlers.
    for (int step = 0; found && scan.dialog && step < 20; ++step) {
        Settle(5);
        if (!scan.dialog)
            break;
        QStringList suggestions;
        scan.dialog->Suggest(suggestions);
        if (!scan.dialog)
            break;
        // Even steps replace with "fixed", odd steps skip.
        found = step % 2 ? scan.dialog->Skip() : scan.dialog->Replace(QStringLiteral("fixed"));
    }
    Settle(5);
    // Every error was answered, or the scan ended when the checker went.
    QVERIFY(!scan.dialog || !scan.dialog->Active());
    // The finish must be reported unless the controller is gone, or its checker was deleted from
    // OnChange.
    QTRY_VERIFY(!scan.dialog || scan.finished.size() >= 1 || (event == u"change" && checkerGone));
    // The "finished" handler runs only if a finish is reported, so only the other events must have
    // acted.
    if (event != u"finished")
        QVERIFY(fired);
    // QTRY waits for a deleteLater still pending.
    if (action.startsWith(u"dialog") && fired)
        QTRY_VERIFY(scan.dialog.isNull());
    if (checkerGone && scan.dialog) {
        QVERIFY(!scan.dialog->Active());
        QCOMPARE(scan.dialog->SpellChecker(), nullptr);
    }
    // Surviving edits get one error each ("bda") for a fresh scan.
    if (scan.dialog) {
        // Whatever went, the controller scans what is left.
        for (QWidget* c : scan.Controls(QStringLiteral("ABC")))
            if (c)
                Scan::SetText(c, QStringLiteral("bda"));
        if (scan.checker) {
            scan.dialog->SetSpellChecker(scan.checker);
            // Clears the hostile hooks; the OnChange and OnFinished handlers set above stay, but
            // act no longer fires.
            scan.dialog->SetOnNextControl(nullptr);
            scan.dialog->SetOnShowControl(nullptr);
            scan.dialog->SetOnSuggest(nullptr);
            QList<QWidget*> left;
            for (QWidget* c : scan.Controls(QStringLiteral("ABC")))
                if (c)
                    left.append(c);
            // One error per surviving edit, and destroyed ones read null and are expected to be
            // passed over, so the visit count equals left.size().
            QCOMPARE(scan.SkipAll(scan.dialog->Execute(scan.Controls(QStringLiteral("ABC")))).size(), left.size());
        }
    }
}

QTEST_MAIN(tst_ScanDialog)
#include "tst_scandialog.moc"
