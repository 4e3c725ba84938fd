#pragma once

#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <array>
#include <climits>
#include <memory>
#include <span>

// The widget kinds a test runs over: all three, or the two that hold paragraphs.
namespace EditKinds {

inline constexpr std::array<const char*, 3> KAll{"line", "plain", "rich"};
inline constexpr std::array<const char*, 2> KParagraphs{"plain", "rich"};

// Adds the "kind" column and one row, named after it, for each kind of AKinds.
void AddRows(std::span<const char* const> AKinds = KAll);

}

// One edit widget of one of the three kinds ("line", "plain", "rich"), in the tests' font, with
// the few things the tests do to any of them.
class EditUnderTest
{
public:
    explicit EditUnderTest(const QString& AKind, const QString& AText = {}, QSize ASize = QSize(240, 90));
    // Takes AWidget, a QLineEdit, QPlainTextEdit or QTextEdit (a subclass of the test's own).
    EditUnderTest(std::unique_ptr<QWidget> AWidget, const QString& AText, QSize ASize = QSize(240, 90));
    ~EditUnderTest();

    QWidget* Widget() const { return FWidget.get(); }
    // Destroys the widget, as an application's handler may.
    void DestroyWidget();
    // The widget that paints the text: a text edit's viewport, a line edit itself.
    QWidget* Painted() const;
    QLineEdit* line = nullptr;
    QPlainTextEdit* plain = nullptr;
    QTextEdit* rich = nullptr;

    void SetText(const QString& AText);
    QString Text() const;
    void SetCursor(int APos);
    int Cursor() const;
    // Selects ACount characters from AStart, as a user would.
    void Select(int AStart, int ACount);
    void Undo();
    void SetReadOnly(bool AReadOnly);
    // What the painting widget paints now.
    QImage Grab() const;
    // What the screen shows of the painting widget: only what was really repainted.
    QImage OnScreen() const;

    // Where the text from AStart to AEnd (on one row) lies, from the widget's own caret: columns
    // [Left, Right) and rows [Top, Bottom), in the painting widget.
    struct Span
    {
        int Left = 0;
        int Right = 0;
        int Top = 0;
        int Bottom = 0;

        QPoint Middle() const { return QPoint((Left + Right) / 2, (Top + Bottom) / 2); }
    };
    Span SpanOf(int AStart, int AEnd);
    // Whether the text from AStart to AEnd lies on one row and fully in view.
    bool Shows(int AStart, int AEnd);

    // What differs between the kinds, chosen once for the widget.
    class Kind;

private:
    void Setup(const QString& AText, QSize ASize);

    std::unique_ptr<QWidget> FWidget;
    std::unique_ptr<Kind> FKind;
};

namespace Pixels {

inline constexpr int KUnderline = 3;

// The columns from ALeft up to ARight that hold AColor in rows [ATop, ABottom).
QList<int> ColumnsOf(const QImage& AImage, QRgb AColor, int ATop, int ABottom, int ALeft = 0, int ARight = INT_MAX);
// How many pixels of AImage are AColor.
int Count(const QImage& AImage, QRgb AColor);
QList<int> Range(int AFrom, int ATo);
// The columns from ALeft up to ARight where rows [ATop, ABottom) hold dark (text) pixels.
QList<int> InkColumns(const QImage& AImage, int ATop, int ABottom, int ALeft, int ARight);

}
