#pragma once

#include "SpellEdit/TQOREditBackend.h"

#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <optional>

class QPlainTextEdit;
class QTextEdit;

// The backend of the two editors over a QTextDocument, QPlainTextEdit and QTextEdit, which
// share every call it makes; where they differ (where a paragraph lies in the viewport, the
// point at which the top row is looked up, the context menu's coordinates) an overload for each
// widget type decides.
//
// Only laid-out, visible paragraphs are painted or measured: QPlainTextEdit lays out only what
// it shows, and forcing a layout elsewhere would cost as much as the document is long.
template <class TEdit>
class TQORTextDocumentBackend final : public TQOREditBackend
{
public:
    explicit TQORTextDocumentBackend(TEdit* AEdit);

    void Detach() override;
    QWidget* PaintWidget() const override;
    bool IsReadOnly() const override;
    void Refresh() override;
    int FragmentCount() const override;
    int FragmentAt(int APos) const override;
    bool Text(int AFragmentId, QString& AText, int& AOffset) const override;
    int SelectionStart() const override;
    void Replace(int AStart, int ACount, const QString& AText) override;
    void Select(int AStart, int ACount) override;
    int PositionAt(const QPoint& APoint) const override;
    QMenu* CreateStandardContextMenu(const QPoint& APoint) override;
    void KeepGlyphs() override;
    void ReleaseGlyphs() override;
    bool MeasuresBeforePaint() const override { return true; }
    void ForEachRow(const QRect& ARect, const TRowProc& AProc) override;
    void RowAreas(int AFragmentId, int ARow, TQORAreaAdder& AErrors) override;
    void UpdateRange(int AStart, int AEnd) override;

private:
    TEdit* Widget() const { return static_cast<TEdit*>(Edit()); }
    QTextDocument* Document() const;
    // Connects to the widget's current document; false when it is the one already watched.
    bool WatchDocument();
    // Follows the widget to a document it was given (setDocument): all of its text is new.
    void FollowDocument();
    void DocumentChanged(int APos, int ARemoved, int AAdded);
    void EditCompleted();
    // ACursor selecting ACount characters from AStart, kept within the text.
    QTextCursor Range(QTextCursor ACursor, int AStart, int ACount) const;
    // Where the paragraph's layout origin lies in the viewport; false when it is not laid out.
    bool Origin(const QTextBlock& ABlock, QPointF& AOrigin) const;
    // The first paragraph that shows in ARect, a part of the viewport, and its origin.
    QTextBlock FirstBlockIn(const QRect& ARect, QPointF& AOrigin) const;
    // Calls AProc with each laid-out paragraph that shows in AClip, from the top, its number and
    // its origin, while AProc returns true.
    using TBlockProc = std::function<bool(const QTextBlock& ABlock, int ANumber, const QPointF& AOrigin)>;
    void ForEachBlock(const QRect& AClip, const TBlockProc& AProc) const;

    QPointer<QTextDocument> FDocument;
    // The paragraph whose rows ForEachRow is painting, and its origin.
    struct TPainting
    {
        int Fragment;
        QPointF Origin;
    };
    std::optional<TPainting> FPainting;
    // The paragraph whose glyphs are kept for this paint.
    QTextBlock FKept;
    // The text of the paragraph asked for last, until the document changes: the link looks at
    // the paragraph being typed in several times per key, and building the text of a long
    // paragraph costs as much as copying it.
    struct TTextCache
    {
        const QTextDocument* Document = nullptr;
        int Fragment = -1;
        QString Text;
        int Offset = 0;
    };
    mutable TTextCache FText;
    // The last change the document announced, taken when its edit completes.
    struct TChange
    {
        int Pos = -1;
        int Removed = 0;
        int Added = 0;
    } FChange;
};

extern template class TQORTextDocumentBackend<QPlainTextEdit>;
extern template class TQORTextDocumentBackend<QTextEdit>;
