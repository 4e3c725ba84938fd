#pragma once

#include <QObject>
#include <memory>

class QAbstractScrollArea;
class QTextDocument;
class TQORSpellChecker;

// One edit widget as the measurements see it: a top-level QPlainTextEdit or QTextEdit of
// 900x700 in a fixed 12 px DejaVu Sans, shown and exposed, checked live by a checker or not
// checked at all. It counts the paint events of its viewport.
class LiveEdit : public QObject
{
public:
    enum class TKind
    {
        Plain,
        Rich,
    };

    // Without AChecker the widget is left as Qt makes it: no adapter is attached.
    LiveEdit(TKind AKind, TQORSpellChecker* AChecker);
    ~LiveEdit() override;

    static const char* Name(TKind AKind);

    QAbstractScrollArea* Widget() const { return FWidget.get(); }
    QWidget* Viewport() const;
    QTextDocument* Document() const;
    // The window was exposed within the wait; nothing is painted otherwise.
    bool Exposed() const { return FExposed; }

    // The widget's setPlainText.
    void SetText(const QString& AText);
    // Lays out the whole document now and lets the widget catch up (its scroll bars). QTextEdit
    // otherwise goes on laying out a long text on timers after it has shown the first screen;
    // QPlainTextEdit lays out only what it shows.
    void FinishLayout();
    // Puts the caret at the start of the second word of the middle paragraph that has one (of a
    // word in the middle of a document of one paragraph), in the middle of the screen.
    bool PlaceCaretMidDocument();

    qint64 Paints() const { return FPaints; }

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    TKind FKind;
    std::unique_ptr<QAbstractScrollArea> FWidget;
    bool FExposed = false;
    qint64 FPaints = 0;
};
