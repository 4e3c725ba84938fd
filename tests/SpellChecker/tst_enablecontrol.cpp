// The checker's class operations that attach controls to live checking.

#include "SpellChecker/EQORSpellChecker.h"
#include "SpellChecker/TQORSpellChecker.h"
#include "framework/TQORSpellLink.h"
#include "framework/TQORSpellObject.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QtTest>

namespace {

// An application's own subclass, which the adapter must take as it takes the base.
class NotesEdit : public QPlainTextEdit
{
};

std::unique_ptr<QWidget> MakeWidget(const QString& AKind)
{
    if (AKind == "QLineEdit")
        return std::make_unique<QLineEdit>();
    if (AKind == "QPlainTextEdit")
        return std::make_unique<QPlainTextEdit>();
    if (AKind == "QTextEdit")
        return std::make_unique<QTextEdit>();
    return std::make_unique<NotesEdit>();
}

}

class tst_EnableControl : public QObject
{
    Q_OBJECT

private slots:
    void enableTwiceGivesTheSameSettings_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"QLineEdit", "QPlainTextEdit", "QTextEdit", "subclass"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }

    void enableTwiceGivesTheSameSettings()
    {
        QFETCH(QString, kind);
        TQORSpellChecker checker;
        const std::unique_ptr<QWidget> edit = MakeWidget(kind);
        TQORSpellObject* settings = nullptr;
        QVERIFY(!TQORSpellChecker::TryGetSettings(edit.get(), settings));
        QCOMPARE(settings, nullptr);
        QVERIFY(!TQORSpellLink::GetFrom(edit.get())); // TryGetSettings attached nothing

        TQORSpellObject* first = TQORSpellChecker::EnableControl(edit.get(), &checker);
        QVERIFY(first);
        QCOMPARE(TQORSpellLink::GetFrom(edit.get(), &checker)->Settings(), first);
        TQORSpellChecker other;
        QCOMPARE(TQORSpellChecker::EnableControl(edit.get(), &other), first); // only the checker changes
        QCOMPARE(TQORSpellLink::GetFrom(edit.get())->SpellChecker(), &other);
        QVERIFY(TQORSpellChecker::TryGetSettings(edit.get(), settings));
        QCOMPARE(settings, first);

        TQORSpellChecker::DisableControl(edit.get());
        QVERIFY(!TQORSpellLink::GetFrom(edit.get()));
        QVERIFY(!TQORSpellChecker::TryGetSettings(edit.get(), settings));
        TQORSpellChecker::DisableControl(edit.get()); // a control without link is left alone
    }

    void otherWidgetsAreNotSupported()
    {
        TQORSpellChecker checker;
        QLabel label;
        try {
            TQORSpellChecker::EnableControl(&label, &checker);
            QFAIL("a label was enabled");
        } catch (const EQORSpellChecker& e) {
            QCOMPARE(e.Message(), QStringLiteral("Spell checking is not supported"));
        }
        QVERIFY(!TQORSpellLink::GetFrom(&label));
    }

    // With no checker or with two, the global one is asked for before the control is looked at.
    void enableWithTheGlobalChecker()
    {
        QLabel label;
        QLineEdit edit;
        try {
            TQORSpellChecker::EnableControl(&label);
            QFAIL("no checker, yet enabled");
        } catch (const EQORSpellChecker& e) {
            QCOMPARE(e.Message(), QStringLiteral("No global spell checker available"));
        }
        TQORSpellChecker checker;
        TQORSpellChecker::EnableControl(&edit);
        QCOMPARE(TQORSpellLink::GetFrom(&edit)->SpellChecker(), &checker);
        {
            TQORSpellChecker second;
            QVERIFY_THROWS_EXCEPTION(EQORSpellChecker, TQORSpellChecker::EnableControl(&edit));
        }
        TQORSpellChecker::EnableControl(&edit, nullptr); // detached from any checker
        QCOMPARE(TQORSpellLink::GetFrom(&edit)->SpellChecker(), nullptr);
    }
};

QTEST_MAIN(tst_EnableControl)
#include "tst_enablecontrol.moc"
