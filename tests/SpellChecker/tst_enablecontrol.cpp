// The checker's class operations that attach controls to live checking.

#include "SpellChecker/EQORSpellChecker.h"
#include "SpellChecker/TQORSpellChecker.h"
#include "framework/TQORSpellAreas.h"
#include "framework/TQORSpellBase.h"
#include "framework/TQORSpellLink.h"
#include "framework/TQORSpellObject.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QtTest>

#include <functional>

namespace {

// An application's own subclass, which the adapter must take as it takes the base.
class NotesEdit : public QPlainTextEdit
{
};

// A checker that checks links without dictionaries, so that the adapter paints over the widget
// (and the widget's paintEvent runs inside the adapter's hook); every word is wrong.
class ActiveChecker : public TQORSpellBase
{
public:
    bool LinksActive() override { return true; }
    QString GetWordSeparators() override { return {}; }
    bool DoSpell(const char16_t*) override { return false; }
    void DoDraw(QPainter*, int, int, const QRect*, TQORSpellAreas&) override {}
    void DoSuggest(const char16_t*, QStringList&) override {}
};

// Runs a handler of the test's from inside its own paint event, as an application's paintEvent
// may turn checking on or off.
template <class TEdit>
class PaintingEdit : public TEdit
{
public:
    std::function<void()> onPaint;

protected:
    void paintEvent(QPaintEvent* AEvent) override
    {
        TEdit::paintEvent(AEvent);
        if (onPaint)
            std::exchange(onPaint, nullptr)();
    }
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

    // The link query is answered while the widget paints, so the three calls work from its own
    // paintEvent as from anywhere.
    void worksFromTheWidgetsOwnPaintEvent_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("enabled"); // checking is on when the widget paints
        for (const char* kind : {"QLineEdit", "QPlainTextEdit", "QTextEdit"}) {
            QTest::addRow("%s, on", kind) << QString::fromLatin1(kind) << true;
            QTest::addRow("%s, off", kind) << QString::fromLatin1(kind) << false;
        }
    }

    void worksFromTheWidgetsOwnPaintEvent()
    {
        QFETCH(QString, kind);
        QFETCH(bool, enabled);
        ActiveChecker checker;
        std::unique_ptr<QWidget> edit;
        std::function<void()>* onPaint = nullptr;
        if (kind == "QLineEdit") {
            auto* widget = new PaintingEdit<QLineEdit>;
            onPaint = &widget->onPaint;
            edit.reset(widget);
        } else if (kind == "QPlainTextEdit") {
            auto* widget = new PaintingEdit<QPlainTextEdit>;
            onPaint = &widget->onPaint;
            edit.reset(widget);
        } else {
            auto* widget = new PaintingEdit<QTextEdit>;
            onPaint = &widget->onPaint;
            edit.reset(widget);
        }
        edit->resize(200, 60);
        if (auto* line = qobject_cast<QLineEdit*>(edit.get()))
            line->setText(QStringLiteral("some text"));
        else
            edit->setProperty("plainText", QStringLiteral("some text"));
        TQORSpellObject* settings = enabled ? TQORSpellChecker::EnableControl(edit.get(), &checker) : nullptr;

        // Asked from inside the paint event: the settings (or none), then off and on again.
        bool answered = false;
        TQORSpellObject* first = nullptr;
        TQORSpellObject* seen = nullptr;
        bool offInside = false;
        TQORSpellObject* again = nullptr;
        QString error;
        *onPaint = [&] {
            answered = TQORSpellChecker::TryGetSettings(edit.get(), first);
            TQORSpellChecker::DisableControl(edit.get());
            offInside = !TQORSpellChecker::TryGetSettings(edit.get(), seen);
            try {
                again = TQORSpellChecker::EnableControl(edit.get(), &checker);
            } catch (const EQORSpellChecker& e) {
                error = e.Message();
            }
        };
        edit->grab();
        QCOMPARE(answered, enabled);
        QCOMPARE(first, settings);
        QVERIFY(offInside);
        QCOMPARE(error, QString());
        QVERIFY(again);
        if (enabled)
            QVERIFY(again != settings); // a new adapter for the widget
        TQORSpellLink* link = TQORSpellLink::GetFrom(edit.get());
        QVERIFY(link);
        QCOMPARE(link->Settings(), again);
        QCOMPARE(link->SpellChecker(), &checker);

        // And off from the paint event for good.
        *onPaint = [&] { TQORSpellChecker::DisableControl(edit.get()); };
        edit->grab();
        QVERIFY(!TQORSpellLink::GetFrom(edit.get()));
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
