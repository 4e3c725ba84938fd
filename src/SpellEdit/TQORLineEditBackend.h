#pragma once

#include "SpellEdit/TQOREditBackend.h"

#include <QFont>
#include <QString>
#include <memory>

class QLineEdit;
class QTextLayout;

// The backend of QLineEdit: one paragraph, its displayed text. The widget keeps its own text
// layout to itself, so the text is laid out again here, as the widget does, to measure words;
// the widget's horizontal scrolling is read from its caret while it paints.
class TQORLineEditBackend final : public TQOREditBackend
{
public:
    explicit TQORLineEditBackend(QLineEdit* AEdit);
    ~TQORLineEditBackend() override;

    QWidget* PaintWidget() const override;
    bool IsPassword() const override;
    bool IsReadOnly() const override;
    int FragmentCount() const override;
    int FragmentAt(int APos) const override;
    bool Text(int AFragmentId, QString& AText, int& AOffset) const override;
    int SelectionStart() const override;
    void Replace(int AStart, int ACount, const QString& AText) override;
    void Select(int AStart, int ACount) override;
    int PositionAt(const QPoint& APoint) const override;
    QMenu* CreateStandardContextMenu(const QPoint& APoint) override;
    void ForEachRow(const QRect& ARect, const TRowProc& AProc) override;
    void RowAreas(int AFragmentId, int ARow, TQORAreaAdder& AErrors) override;
    void UpdateRange(int AStart, int AEnd) override;

private:
    QLineEdit* Widget() const;
    // The displayed text laid out in one line, in the widget's font; kept until either changes.
    const QTextLayout& Layout();
    // The part of the widget where it paints its text.
    QRect TextRect() const;
    void TextSet();

    std::unique_ptr<QTextLayout> FLayout;
    QFont FLayoutFont;
    QString FLastText;
    bool FEdited = false; // the change being announced is the user's (or insert()'s)
};
