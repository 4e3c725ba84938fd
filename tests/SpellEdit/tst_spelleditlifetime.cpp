// Application code that runs inside the adapter's calls (the widget's signals and paintEvent, a
// checker's DoDraw, a scan notifier) and releases the adapter, the widget or the checker from
// there. The sanitizer build proves that nothing is used after it is freed.

#include "EditUnderTest.h"
#include "FakeSpellChecker.h"

#include "SpellChecker/TQORSpellChecker.h"
#include "SpellEdit/TQORSpellEdit.h"
#include "framework/TQORSpellLink.h"

#include <QMenu>
#include <QPointer>
#include <QtTest>

#include <functional>

namespace {

const QRgb KWave = qRgb(255, 0, 0);
const QString KText = QStringLiteral("a wrng tpyo text");

// The operations of the adapter and its link that call out to code they do not own.
enum class TCallOut {
    opMenuReplace,   // a suggestion chosen from the menu: the widget's text and selection signals
    opScan,          // MoveToNextError: the widget's caret signal
    opScanReplace,   // SetCaretError: the widget's text signal
    opTyping,        // a key: the scan notifier
    opCheckerChange, // the checker's dictionaries changed: the scan notifier
    opDraw,          // painting: the checker's DoDraw
    opPaintEvent,    // painting: the widget's own paintEvent
};

// What the application does from there.
enum class TAppAction { acDisable, acRemove, acDeleteWidget, acDeleteChecker, acEnableAgain };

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

class DrawingChecker : public FakeSpellChecker
{
public:
    std::function<void()> onDraw;

    void DoDraw(QPainter* ADC, int X, int Y, const QRect* AClip, TQORSpellAreas& AAreas) override
    {
        FakeSpellChecker::DoDraw(ADC, X, Y, AClip, AAreas);
        // Moved out first: the handler may destroy this checker.
        if (onDraw)
            std::exchange(onDraw, nullptr)();
    }
};

std::unique_ptr<QWidget> MakeEdit(const QString& AKind)
{
    if (AKind == u"line")
        return std::make_unique<PaintingEdit<QLineEdit>>();
    if (AKind == u"plain")
        return std::make_unique<PaintingEdit<QPlainTextEdit>>();
    return std::make_unique<PaintingEdit<QTextEdit>>();
}

void SetOnPaint(QWidget* AEdit, std::function<void()> AProc)
{
    if (auto* line = dynamic_cast<PaintingEdit<QLineEdit>*>(AEdit))
        line->onPaint = std::move(AProc);
    else if (auto* plain = dynamic_cast<PaintingEdit<QPlainTextEdit>*>(AEdit))
        plain->onPaint = std::move(AProc);
    else
        dynamic_cast<PaintingEdit<QTextEdit>*>(AEdit)->onPaint = std::move(AProc);
}

// AProc on every change of the text, and for a line edit of its selection too (its replacement
// selects first).
void OnTextChanged(EditUnderTest& AEdit, const std::function<void()>& AProc)
{
    if (AEdit.line) {
        QObject::connect(AEdit.line, &QLineEdit::selectionChanged, AEdit.line, AProc);
        QObject::connect(AEdit.line, &QLineEdit::textChanged, AEdit.line, AProc);
    } else if (AEdit.plain) {
        QObject::connect(AEdit.plain, &QPlainTextEdit::textChanged, AEdit.plain, AProc);
    } else {
        QObject::connect(AEdit.rich, &QTextEdit::textChanged, AEdit.rich, AProc);
    }
}

void OnCaretMoved(EditUnderTest& AEdit, const std::function<void()>& AProc)
{
    if (AEdit.line)
        QObject::connect(AEdit.line, &QLineEdit::cursorPositionChanged, AEdit.line, AProc);
    else if (AEdit.plain)
        QObject::connect(AEdit.plain, &QPlainTextEdit::cursorPositionChanged, AEdit.plain, AProc);
    else
        QObject::connect(AEdit.rich, &QTextEdit::cursorPositionChanged, AEdit.rich, AProc);
}

// Lets the event loop run what is pending, the freeing of detached adapters included.
void Settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}

class tst_SpellEditLifetime : public QObject
{
    Q_OBJECT

private slots:
    void applicationCodeMayReleaseTheAdapterFromItsCalls_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<TCallOut>("operation");
        QTest::addColumn<TAppAction>("action");
        const QList<std::pair<const char*, TCallOut>> operations{
            {"menu replace", TCallOut::opMenuReplace}, {"scan", TCallOut::opScan},
            {"scan replace", TCallOut::opScanReplace}, {"typing", TCallOut::opTyping},
            {"checker change", TCallOut::opCheckerChange}, {"draw", TCallOut::opDraw},
            {"paintEvent", TCallOut::opPaintEvent}};
        const QList<std::pair<const char*, TAppAction>> actions{
            {"disable", TAppAction::acDisable}, {"remove", TAppAction::acRemove},
            {"delete widget", TAppAction::acDeleteWidget}, {"delete checker", TAppAction::acDeleteChecker},
            {"enable again", TAppAction::acEnableAgain}};
        for (const char* kind : EditKinds::KAll) {
            for (const auto& [operationName, operation] : operations) {
                for (const auto& [actionName, action] : actions) {
                    // Qt itself does not let a widget be destroyed inside its own signals or its
                    // paint event: only the checker's notification comes from elsewhere.
                    if (action == TAppAction::acDeleteWidget && operation != TCallOut::opCheckerChange)
                        continue;
                    QTest::addRow("%s, %s: %s", kind, operationName, actionName) << kind << operation << action;
                }
            }
        }
    }

    void applicationCodeMayReleaseTheAdapterFromItsCalls()
    {
        QFETCH(QString, kind);
        QFETCH(TCallOut, operation);
        QFETCH(TAppAction, action);

        QPointer<DrawingChecker> checker = new DrawingChecker;
        const auto freeChecker = qScopeGuard([&checker] { delete checker.data(); });
        checker->misspelled = {QStringLiteral("wrng"), QStringLiteral("tpyo")};
        checker->suggestions.insert(QStringLiteral("wrng"), {QStringLiteral("wrong")});
        EditUnderTest edit(MakeEdit(kind), KText);
        QWidget* widget = edit.Widget();
        TQORSpellChecker::EnableControl(widget, checker);
        const QPointer<TQORSpellLink> link = TQORSpellLink::GetFrom(widget);
        QVERIFY(link);
        QVERIFY(Pixels::Count(edit.Grab(), KWave) > 0);

        int fired = 0;
        const std::function<void()> act = [&] {
            if (fired++)
                return;
            switch (action) {
            case TAppAction::acDisable:
                TQORSpellChecker::DisableControl(edit.Widget());
                break;
            case TAppAction::acRemove:
                TQORSpellEdit::Remove(edit.Widget());
                break;
            case TAppAction::acDeleteWidget:
                edit.DestroyWidget();
                break;
            case TAppAction::acDeleteChecker:
                delete checker.data();
                break;
            case TAppAction::acEnableAgain:
                TQORSpellChecker::DisableControl(edit.Widget());
                TQORSpellChecker::EnableControl(edit.Widget(), checker);
                break;
            }
        };

        switch (operation) {
        case TCallOut::opMenuReplace: {
            QMenu menu;
            QVERIFY(TQORSpellEdit::AddSuggestions(&menu, widget, edit.SpanOf(2, 6).Middle()));
            OnTextChanged(edit, act);
            menu.actions().first()->trigger();
            QCOMPARE(edit.Text(), QStringLiteral("a wrong tpyo text"));
            break;
        }
        case TCallOut::opScan:
            OnCaretMoved(edit, act);
            QVERIFY(link->MoveToNextError(true));
            break;
        case TCallOut::opScanReplace:
            edit.SetCursor(3);
            OnTextChanged(edit, act);
            link->SetCaretError(QStringLiteral("wrong"));
            QCOMPARE(edit.Text(), QStringLiteral("a wrong tpyo text"));
            break;
        case TCallOut::opTyping:
            edit.SetCursor(int(KText.size()));
            link->SetScanNotifier(act);
            QTest::keyClicks(widget, QStringLiteral("s"));
            break;
        case TCallOut::opCheckerChange:
            link->SetScanNotifier(act);
            checker->Changed();
            break;
        case TCallOut::opDraw:
            checker->onDraw = act;
            edit.Grab();
            break;
        case TCallOut::opPaintEvent:
            SetOnPaint(widget, act);
            edit.Grab();
            break;
        }
        QVERIFY(fired > 0);
        Settle();

        switch (action) {
        case TAppAction::acDisable:
        case TAppAction::acRemove:
        case TAppAction::acDeleteWidget:
            // Detached at once, freed by the event loop.
            QTRY_VERIFY(link.isNull());
            if (edit.Widget()) {
                QCOMPARE(TQORSpellLink::GetFrom(edit.Widget()), nullptr);
                QCOMPARE(Pixels::Count(edit.Grab(), KWave), 0);
            }
            break;
        case TAppAction::acDeleteChecker:
            QVERIFY(checker.isNull());
            QVERIFY(link);
            QCOMPARE(TQORSpellLink::GetFrom(edit.Widget()), link.data());
            QCOMPARE(link->SpellChecker(), nullptr);
            QCOMPARE(Pixels::Count(edit.Grab(), KWave), 0);
            break;
        case TAppAction::acEnableAgain: {
            QTRY_VERIFY(link.isNull());
            TQORSpellLink* again = TQORSpellLink::GetFrom(edit.Widget());
            QVERIFY(again);
            QCOMPARE(again->SpellChecker(), checker.data());
            // "tpyo" is left whatever the operation changed.
            QVERIFY(Pixels::Count(edit.Grab(), KWave) > 0);
            break;
        }
        }
    }

    // A widget destroyed while its adapter waits to be freed, and a new widget at once: nothing
    // of the old adapter reaches the new one.
    void aDetachedAdapterLeavesTheWidgetAlone()
    {
        FakeSpellChecker checker;
        checker.misspelled = {QStringLiteral("wrng")};
        auto edit = std::make_unique<EditUnderTest>(QStringLiteral("plain"), KText);
        TQORSpellChecker::EnableControl(edit->Widget(), &checker);
        const QPointer<TQORSpellLink> link = TQORSpellLink::GetFrom(edit->Widget());
        TQORSpellEdit::Remove(edit->Widget());
        QVERIFY(link); // not freed yet
        QCOMPARE(TQORSpellLink::GetFrom(edit->Widget()), nullptr);
        // Typing and repainting reach neither the detached adapter nor its link.
        link->SetScanNotifier([] { QFAIL("a detached link notified"); });
        QTest::keyClicks(edit->Widget(), QStringLiteral("x"));
        QCOMPARE(Pixels::Count(edit->Grab(), KWave), 0);
        QVERIFY(!link->Active());
        QVERIFY(!link->MoveToNextError(true));
        edit.reset();
        QTRY_VERIFY(link.isNull());
    }
};

QTEST_MAIN(tst_SpellEditLifetime)
#include "tst_spelleditlifetime.moc"
