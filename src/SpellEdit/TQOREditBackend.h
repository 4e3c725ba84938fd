#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>

class QMenu;
class QPoint;
class TQORAreaAdder;

// Everything the edit adapter needs to know of one kind of edit widget: its paragraphs, caret
// and selection, where its rows are painted, and its standard context menu. The adapter itself
// is the same for every widget; only this class differs between them.
//
// Fragments are paragraphs, numbered from 0; positions are positions in the whole text. Pixel
// coordinates are those of the painting widget (a text edit's viewport, the line edit itself).
class TQOREditBackend : public QObject
{
    Q_OBJECT

public:
    // Called for each painted row: its paragraph, its index within the paragraph, the x of the
    // paragraph's origin, the y of the row's underline, and where the row may be painted.
    using TRowProc = std::function<void(int AFragmentId, int ARow, int X, int Y, const QRect& AClip)>;

    // Height of the underline, kept inside the row's last pixel rows.
    static constexpr int KUnderlineHeight = 3;

    // A backend for AEdit, null when the widget is of no kind that can be checked.
    static std::unique_ptr<TQOREditBackend> Create(QWidget* AEdit);
    static bool Supports(const QWidget* AEdit);

    ~TQOREditBackend() override;

    QWidget* Edit() const { return FEdit; }
    // Stops following the widget: no more signals from it (or its document) reach the backend.
    virtual void Detach();
    // False once the widget's own destructor has run and only QWidget's is left: the events
    // that QWidget sends while it is destroyed (focus, hiding) find no edit widget any more.
    bool IsIntact() const { return FEdit && FEdit->metaObject() == FMetaObject; }
    // The widget that receives paint, context-menu and mouse events.
    virtual QWidget* PaintWidget() const = 0;
    // Text that must never be read: a password field.
    virtual bool IsPassword() const { return false; }
    virtual bool IsReadOnly() const = 0;
    // Catches up with what the widget changes without a signal (setDocument): called on paint.
    virtual void Refresh() {}

    virtual int FragmentCount() const = 0;
    // The paragraph that holds APos, -1 when there is none.
    virtual int FragmentAt(int APos) const = 0;
    // A paragraph's text and the position of its first character; false for no paragraph.
    virtual bool Text(int AFragmentId, QString& AText, int& AOffset) const = 0;
    // The caret as the framework counts it: the start of the selection.
    virtual int SelectionStart() const = 0;
    // Replaces ACount characters from AStart as one step of the widget's undo.
    virtual void Replace(int AStart, int ACount, const QString& AText) = 0;
    // Selects ACount characters from AStart and scrolls them into view.
    virtual void Select(int AStart, int ACount) = 0;
    // The position under a point of the painting widget.
    virtual int PositionAt(const QPoint& APoint) const = 0;
    // The widget's own context menu for a point of the painting widget; the caller owns it.
    virtual QMenu* CreateStandardContextMenu(const QPoint& APoint) = 0;

    // Keeps the shaped text of the caret's paragraph from the widget's painting, which follows,
    // to ReleaseGlyphs (docs/live-checking.md, "Shaped text and painting").
    virtual void KeepGlyphs() {}
    virtual void ReleaseGlyphs() {}
    // Whether the rows can be measured before the widget paints them (they can be laid out
    // then), so that the widget's painting reuses the text shaped for measuring.
    virtual bool MeasuresBeforePaint() const { return false; }
    // Calls AProc for each row, from the top, that meets ARect; during the widget's painting.
    virtual void ForEachRow(const QRect& ARect, const TRowProc& AProc) = 0;
    // Reports, relative to the x that ForEachRow gave, the part of each error that lies on a row.
    virtual void RowAreas(int AFragmentId, int ARow, TQORAreaAdder& AErrors) = 0;
    // Repaints the rows that show the text from AStart to AEnd, where they are laid out.
    virtual void UpdateRange(int AStart, int AEnd) = 0;

Q_SIGNALS:
    // The text changed; ATyped when the change was made at the caret, as typing does, and not
    // by setting the whole text. The change replaced ARemoved characters at APos by AAdded.
    void TextChanged(bool ATyped, int APos, int ARemoved, int AAdded);
    // The caret or the selection moved.
    void CaretMoved();

protected:
    explicit TQOREditBackend(QWidget* AEdit);

private:
    QPointer<QWidget> FEdit;
    const QMetaObject* FMetaObject;
};
