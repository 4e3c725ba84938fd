/*
 * Tests the spell dialog base through a subclass that counts each notification that its checker
 * link changed. Data rows spell a sequence of assignments as characters, and the test replays them
 * and compares the count and the final link. Further tests cover a checker destroyed while linked,
 * the exception raised when no checker is linked, and the component interface reached by
 * qobject_cast.
 */
#include "SpellChecker/EQORSpellChecker.h"
#include "SpellChecker/TQORSpellChecker.h"
#include "SpellDialogs/TQORSpellDialog.h"

#include <QtTest>

namespace {

// Counts the changes of its checker link.
class CountingDialog : public TQORSpellDialog
{
public:
    using TQORSpellDialog::CheckSpellChecker;
    // Returns false without showing anything, so the dialog can be built and driven under
    // QTEST_GUILESS_MAIN.
    bool ExecuteWithParent(QWidget*) override { return false; }
    int Changes = 0;

protected:
    // Each notification adds one, so tests can compare Changes with the number of real link
    // changes they caused.
    void SpellCheckerChanged() override { ++Changes; }
};

} // namespace

class tst_SpellDialog : public QObject
{
    Q_OBJECT

private slots:
    void spellCheckerChangedOncePerChange_data();
    void spellCheckerChangedOncePerChange();
    void destroyedCheckerIsDropped();
    void checkSpellChecker();
    void componentInterface();
};

void tst_SpellDialog::spellCheckerChangedOncePerChange_data()
{
    // Assignments in order: 'a' and 'b' are two checkers, '-' is none.
    QTest::addColumn<QString>("assignments");
    QTest::addColumn<int>("changes");
    QTest::addColumn<QString>("linked");
    QTest::newRow("one checker") << "a" << 1 << "a";
    // Assigning the checker already linked is not a change, so "aa" counts 1.
    QTest::newRow("the same checker again") << "aa" << 1 << "a";
    QTest::newRow("another checker") << "ab" << 2 << "b";
    QTest::newRow("none while none") << "-" << 0 << "-";
    QTest::newRow("then none") << "a-" << 2 << "-";
    // Each of a, b, a, none, a differs from the link before it, so all five assignments count.
    QTest::newRow("back and forth") << "aba-a" << 5 << "a";
}

void tst_SpellDialog::spellCheckerChangedOncePerChange()
{
    QFETCH(QString, assignments);
    QFETCH(int, changes);
    QFETCH(QString, linked);
    TQORSpellChecker a, b;
    // Any character other than 'a' or 'b', such as '-', maps to no checker.
    const auto checkerOf = [&](QChar c) -> TQORSpellChecker* {
        return c == u'a' ? &a : c == u'b' ? &b : nullptr;
    };
    CountingDialog dialog;
    for (QChar c : assignments)
        dialog.SetSpellChecker(checkerOf(c));
    QCOMPARE(dialog.Changes, changes);
    // The expected final link is named by the first character of "linked", mapped the same way as
    // the assignments.
    QCOMPARE(dialog.SpellChecker(), checkerOf(linked.at(0)));
}

void tst_SpellDialog::destroyedCheckerIsDropped()
{
    CountingDialog dialog;
    auto checker = std::make_unique<TQORSpellChecker>();
    TQORSpellChecker other;
    dialog.SetSpellChecker(checker.get());
    checker.reset();
    QCOMPARE(dialog.SpellChecker(), nullptr);
    // Linking counts one and the checker's destruction counts another, as a change to none.
    QCOMPARE(dialog.Changes, 2);

    // The link to the destroyed checker is gone for good: relinking works and counts once.
    dialog.SetSpellChecker(&other);
    QCOMPARE(dialog.Changes, 3);

    // A checker that was unlinked before it died reports nothing.
    auto unlinked = std::make_unique<TQORSpellChecker>();
    dialog.SetSpellChecker(unlinked.get());
    dialog.SetSpellChecker(&other);
    const int before = dialog.Changes;
    // Once unlinked, a dying checker must not touch the dialog: neither the count nor the current
    // link changes.
    unlinked.reset();
    QCOMPARE(dialog.Changes, before);
    QCOMPARE(dialog.SpellChecker(), &other);
}

void tst_SpellDialog::checkSpellChecker()
{
    CountingDialog dialog;
    try {
        dialog.CheckSpellChecker();
        // Reached only if CheckSpellChecker returns instead of throwing EQORSpellChecker.
        QFAIL("no error without a checker");
    } catch (const EQORSpellChecker& e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Spell checker is not linked"));
    }
    TQORSpellChecker checker;
    dialog.SetSpellChecker(&checker);
    // With a checker linked the same call must not throw; an escaping exception would fail the
    // test.
    dialog.CheckSpellChecker();
}

void tst_SpellDialog::componentInterface()
{
    CountingDialog dialog;
    IQORComponent* component = qobject_cast<IQORComponent*>(&dialog);
    QVERIFY(component);
    QCOMPARE(component->getQORPackage(), uint8_t(23));
}

QTEST_GUILESS_MAIN(tst_SpellDialog)
#include "tst_spelldialog.moc"
