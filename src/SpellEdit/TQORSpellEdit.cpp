#include "SpellEdit/TQORSpellEdit.h"

#include "SpellEdit/TEditHost.h"
#include "SpellEdit/TEditList.h"
#include "SpellEdit/TQOREditBackend.h"
#include "framework/TQORHookContext.h"
#include "framework/TQORSpellLink.h"
#include "framework/TQORSpellMessages.h"
#include "framework/TQORWindowProc.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>

#include <algorithm>
#include <exception>

namespace {

constexpr qsizetype KMaxSuggestions = 8;

// A key that types at the caret: one that enters text (not a shortcut such as Ctrl+V or Ctrl+Z,
// whose text is a control character or which Ctrl or Meta qualify), or that deletes.
bool IsTypingKey(const QKeyEvent* AEvent)
{
    if (AEvent->key() == Qt::Key_Backspace || AEvent->key() == Qt::Key_Delete)
        return true;
    const QString text = AEvent->text();
    if (text.isEmpty() || (AEvent->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    return std::none_of(text.cbegin(), text.cend(), [](QChar AChar) { return AChar.category() == QChar::Other_Control; });
}

const char* const KNoSuggestions = QT_TRANSLATE_NOOP("TQORSpellEdit", "No suggestions");
const char* const KAddToDictionary = QT_TRANSLATE_NOOP("TQORSpellEdit", "Add to dictionary");
const char* const KIgnoreAll = QT_TRANSLATE_NOOP("TQORSpellEdit", "Ignore all");

// A suggestion as a menu entry: an ampersand is shown, not taken as a shortcut mark.
QString MenuText(QString AText)
{
    return AText.replace(u'&', QStringLiteral("&&"));
}

}

void TQORSpellEdit::Startup()
{
    if (!FList)
        FList = std::make_unique<TEditList>();
}

void TQORSpellEdit::Shutdown()
{
    FList.reset();
}

void TQORSpellEdit::Add(QWidget* E)
{
    if (!Supports(E))
        return;
    // Works before the package's start-up has run too (a static application object, say).
    Startup();
    FList->Add(E);
}

void TQORSpellEdit::Remove(QWidget* E)
{
    if (FList && E)
        FList->Remove(E);
}

bool TQORSpellEdit::Supports(QWidget* E)
{
    return TQOREditBackend::Supports(E);
}

bool TQORSpellEdit::AddSuggestions(QMenu* AMenu, QWidget* AEdit, const QPoint& APos)
{
    TQORSpellEdit* item = AMenu && FList ? FList->Find(AEdit) : nullptr;
    return item && item->FillMenu(AMenu, APos);
}

TQORSpellEdit::TQORSpellEdit(QWidget* E)
    : FEdit(E)
    , FBackend(TQOREditBackend::Create(E))
{
    FLink = std::make_unique<TQORSpellLink>(nullptr, new TEditHost(this));
    UpdateEnabled();
    connect(FBackend.get(), &TQOREditBackend::TextChanged, this, &TQORSpellEdit::TextChanged);
    connect(FBackend.get(), &TQOREditBackend::CaretMoved, this, &TQORSpellEdit::CheckCaretAsync);
    TQORWindowProc::Hook(E, this, [this](QEvent* AEvent, TQORHookContext& AContext) { return WndProc(AEvent, AContext); });
}

TQORSpellEdit::~TQORSpellEdit()
{
    // Unhooked first, so that no event reaches a half-released adapter. (The registry detached
    // it already, unless it is released with the package.)
    if (!FDetached)
        TQORWindowProc::Unhook(FEdit, this);
    FLink.reset();
    FBackend.reset();
}

void TQORSpellEdit::Detach()
{
    if (std::exchange(FDetached, true))
        return;
    TQORWindowProc::Unhook(FEdit, this);
    disconnect(FBackend.get(), nullptr, this, nullptr);
    FLink->Detach();
    // A widget being destroyed is left alone; a live one loses the requests on their way, which
    // would reach the widget itself now, and repaints without underlines.
    if (FBackend->IsIntact()) {
        QCoreApplication::removePostedEvents(FEdit, TQORSpellMessages::CM_SPELLREDRAW);
        QCoreApplication::removePostedEvents(FEdit, TQORSpellMessages::CM_SPELLCHECKCARET);
        FBackend->PaintWidget()->update();
    }
    FBackend->Detach();
}

bool TQORSpellEdit::WndProc(QEvent* AEvent, TQORHookContext& AContext)
{
    if (FDetached || !FBackend->IsIntact())
        return false;
    const QObject* receiver = AContext.Receiver();
    switch (AEvent->type()) {
    case QEvent::Paint:
        return receiver == FBackend->PaintWidget() && PaintHandler(static_cast<QPaintEvent*>(AEvent), AContext);
    case QEvent::Resize:
        if (receiver == FBackend->PaintWidget())
            FLink->Invalidate(TQORSpellInvalidate::siText);
        return false;
    case QEvent::KeyPress:
        // What the widget changes while it handles the key counts as typed if the key types.
        if (receiver == FEdit)
            FTypingKey = IsTypingKey(static_cast<QKeyEvent*>(AEvent));
        CheckCaretAsync();
        return false;
    case QEvent::KeyRelease:
        if (receiver == FEdit)
            FTypingKey = false;
        return false;
    case QEvent::InputMethod:
        // Text composed by an input method is typed; a change of the text being composed alone
        // changes nothing in the widget's text.
        if (receiver == FEdit)
            FTypingKey = !static_cast<QInputMethodEvent*>(AEvent)->commitString().isEmpty();
        CheckCaretAsync();
        return false;
    case QEvent::MouseButtonPress:
        CheckCaretAsync();
        return false;
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
        // The user has left the widget: the word being typed is finished, and shows.
        if (receiver == FEdit)
            ReleaseHeld();
        return false;
    case QEvent::FontChange:
        if (receiver == FEdit) {
            FLink->Invalidate(TQORSpellInvalidate::siFont);
            RedrawAsync();
        }
        return false;
    case QEvent::ContextMenu: {
        // A mouse's menu comes to the painting widget, the menu key's to the widget with focus.
        auto* event = static_cast<QContextMenuEvent*>(AEvent);
        QWidget* painted = FBackend->PaintWidget();
        if (receiver == painted)
            return ContextMenu(event, event->pos());
        if (receiver == FEdit && event->reason() == QContextMenuEvent::Keyboard)
            return ContextMenu(event, painted->mapFrom(FEdit, event->pos()));
        return false;
    }
    default:
        break;
    }
    if (AEvent->type() == TQORSpellMessages::CM_SPELLGETLINK) {
        auto* query = dynamic_cast<TQORSpellGetLinkEvent*>(AEvent);
        if (!query)
            return false;
        query->Link = FLink.get();
        return true;
    }
    if (AEvent->type() == TQORSpellMessages::CM_SPELLREDRAW) {
        FBackend->PaintWidget()->update();
        return true;
    }
    if (AEvent->type() == TQORSpellMessages::CM_SPELLCHECKCARET) {
        // Posted by the last key, it arrives after the widget handled the key: what changes the
        // text from now on is not that key's doing.
        FTypingKey = false;
        CheckCaret(false);
        return true;
    }
    return false;
}

bool TQORSpellEdit::PaintHandler(QPaintEvent* AEvent, TQORHookContext& AContext)
{
    // The widget may have a new document, or show a password now, since it last painted.
    FBackend->Refresh();
    UpdateEnabled();
    if (FDetached || !FLink->Active())
        return false; // the widget paints on its own
    // The underlines go on top of what the widget paints, within the same paint event and only
    // on the rows that it repaints; text edits are measured before the widget paints, so that it
    // reuses the shaping (docs/live-checking.md, "Shaped text and painting"), and drawn after.
    FBackend->KeepGlyphs();
    const auto release = qScopeGuard([this] { FBackend->ReleaseGlyphs(); });
    if (!FBackend->MeasuresBeforePaint()) {
        AContext.CallPrev(AEvent);
        QPainter painter(FBackend->PaintWidget());
        FBackend->ForEachRow(AEvent->rect(), [&](int AFragmentId, int ARow, int X, int Y, const QRect& AClip) {
            FLink->DrawErrors(&painter, AFragmentId, ARow, X, Y, &AClip);
        });
        return true;
    }
    struct TRow
    {
        int X;
        int Y;
        QRect Clip;
        TQORSpellLink::TAreas Areas;
    };
    QList<TRow> rows;
    // The rows of one paragraph are measured together: the link looks at its text once.
    int fragment = -1;
    QList<int> tags;
    const auto measure = [&] {
        if (tags.isEmpty())
            return;
        const QList<TQORSpellLink::TAreas> areas = FLink->ErrorAreas(fragment, tags);
        for (qsizetype i = 0; i < areas.size(); ++i)
            rows[rows.size() - tags.size() + i].Areas = areas.at(i);
        tags.clear();
    };
    FBackend->ForEachRow(AEvent->rect(), [&](int AFragmentId, int ARow, int X, int Y, const QRect& AClip) {
        if (AFragmentId != fragment)
            measure();
        fragment = AFragmentId;
        tags.append(ARow);
        rows.append({X, Y, AClip, {}});
    });
    measure();
    AContext.CallPrev(AEvent);
    QPainter painter(FBackend->PaintWidget());
    for (const TRow& row : std::as_const(rows))
        FLink->DrawAreas(&painter, row.X, row.Y, &row.Clip, row.Areas);
    return true;
}

std::optional<TQORTextRange> TQORSpellEdit::ErrorAtPoint(const QPoint& APos, int& AFragmentId)
{
    if (!FLink->Active())
        return std::nullopt;
    const int pos = FBackend->PositionAt(APos);
    AFragmentId = FBackend->FragmentAt(pos);
    if (AFragmentId < 0)
        return std::nullopt;
    return FLink->ErrorAt(AFragmentId, pos);
}

bool TQORSpellEdit::ContextMenu(QContextMenuEvent* AEvent, const QPoint& APos)
{
    int fragment = -1;
    if (FBackend->IsReadOnly() || !ErrorAtPoint(APos, fragment))
        return false; // the widget shows its own menu
    QMenu* menu = FBackend->CreateStandardContextMenu(APos);
    if (!menu)
        return false;
    FillMenu(menu, APos);
    // Not exec(): a modal loop here could release this adapter, or the widget, under us.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(AEvent->globalPos());
    return true;
}

bool TQORSpellEdit::FillMenu(QMenu* AMenu, const QPoint& APos)
{
    int fragment = -1;
    const std::optional<TQORTextRange> error = FBackend->IsReadOnly() ? std::nullopt : ErrorAtPoint(APos, fragment);
    QString text;
    int offset = 0;
    if (!error || !FBackend->Text(fragment, text, offset))
        return false;
    const QString word = text.mid(error->Start - offset, error->Length);

    QList<QAction*> actions;
    const QPointer<QWidget> edit = FEdit;
    const TQORTextRange range = *error;
    for (const QString& suggestion : FLink->Suggestions(word).mid(0, KMaxSuggestions)) {
        auto* action = new QAction(MenuText(suggestion), AMenu);
        // The menu may outlive the adapter, or the widget: both are looked up again.
        connect(action, &QAction::triggered, action, [edit, range, word, suggestion] {
            if (TQORSpellEdit* item = edit && FList ? FList->Find(edit) : nullptr)
                item->ReplaceWord(range, word, suggestion);
        });
        actions.append(action);
    }
    if (actions.isEmpty()) {
        auto* none = new QAction(QCoreApplication::translate("TQORSpellEdit", KNoSuggestions), AMenu);
        none->setEnabled(false);
        actions.append(none);
    }
    QList<QAction*> own = OwnWordActions(AMenu, word);
    QAction* first = AMenu->actions().value(0);
    AMenu->insertActions(first, actions);
    if (!own.isEmpty()) {
        AMenu->insertSeparator(first);
        AMenu->insertActions(first, own);
    }
    AMenu->insertSeparator(first);
    return true;
}

// The checker is asked again when the entry is chosen: the menu may outlive it. Its change
// reaches every widget it serves through its links. A failure (a list file that cannot be
// written) cannot leave the event loop: it is logged with the file's name.
QList<QAction*> TQORSpellEdit::OwnWordActions(QMenu* AMenu, const QString& AWord)
{
    QList<QAction*> result;
    const QPointer<TQORSpellBase> checker = FLink->SpellChecker();
    if (!checker)
        return result;
    const auto act = [checker, AWord](void (TQORSpellBase::*ADo)(const QString&)) {
        if (!checker)
            return;
        try {
            (checker->*ADo)(AWord);
        } catch (const std::exception& e) {
            qWarning("%s", e.what());
        }
    };
    if (checker->CanAddWord()) {
        auto* add = new QAction(QCoreApplication::translate("TQORSpellEdit", KAddToDictionary), AMenu);
        connect(add, &QAction::triggered, add, [act] { act(&TQORSpellBase::DoAddWord); });
        result.append(add);
    }
    if (checker->CanIgnoreWord()) {
        auto* ignore = new QAction(QCoreApplication::translate("TQORSpellEdit", KIgnoreAll), AMenu);
        connect(ignore, &QAction::triggered, ignore, [act] { act(&TQORSpellBase::DoIgnoreWord); });
        result.append(ignore);
    }
    return result;
}

void TQORSpellEdit::ReplaceWord(const TQORTextRange& ARange, const QString& AWord, const QString& AReplacement)
{
    // The text may have changed while the menu was open: only the word that was offered goes.
    const int fragment = FBackend->FragmentAt(ARange.Start);
    QString text;
    int offset = 0;
    if (FDetached || !FBackend->Text(fragment, text, offset) || text.mid(ARange.Start - offset, ARange.Length) != AWord)
        return;
    FLink->ReplaceRange(fragment, ARange, AReplacement);
}

void TQORSpellEdit::TextChanged(bool ATyped, int APos, int ARemoved, int AAdded)
{
    // Both may call the link's scan notifier, which may release this adapter.
    UpdateEnabled();
    if (FDetached)
        return;
    FLink->Invalidate(TQORSpellInvalidate::siText);
    if (FDetached)
        return;
    // The caret last seen, moved along with the text it was in, so that the word it was at can
    // be repainted.
    if (FLastCaret >= APos + ARemoved)
        FLastCaret += AAdded - ARemoved;
    else if (FLastCaret > APos)
        FLastCaret = APos;
    // Typing holds back the word at the caret; text pasted, dropped, undone, redone or set by
    // the program shows all its errors.
    const int previous = FLastCaret;
    FLastCaret = FBackend->SelectionStart();
    bool redraw = false;
    if (ATyped && FTypingKey)
        FLink->InvalidateCaret(true, redraw);
    else
        FLink->ReleaseHeld(redraw);
    // The widget repaints the paragraph it changed: only a held word in another one (the caret
    // moved just before the change) needs rows of its own repainted. Measuring those rows would
    // shape a long paragraph once more on every key.
    const int changed = FBackend->FragmentAt(APos);
    if (redraw && (FBackend->FragmentAt(previous) != changed || FBackend->FragmentAt(FLastCaret) != changed))
        RepaintHeld(previous);
}

void TQORSpellEdit::ReleaseHeld()
{
    bool redraw = false;
    FLink->ReleaseHeld(redraw);
    if (!redraw || FDetached)
        return;
    // The caret check may still be on its way: the word lies at the caret last seen or at the
    // caret now.
    const int previous = std::exchange(FLastCaret, FBackend->SelectionStart());
    RepaintHeld(previous);
}

void TQORSpellEdit::CheckCaret(bool AForce)
{
    if (FDetached || (!AForce && FBackend->SelectionStart() == FLastCaret))
        return;
    const int previous = FLastCaret;
    FLastCaret = FBackend->SelectionStart();
    bool redraw = false;
    FLink->InvalidateCaret(AForce, redraw);
    if (redraw)
        RepaintHeld(previous);
}

void TQORSpellEdit::RepaintHeld(int APrevious)
{
    // Only a word that was held back, or is held back now, looks different, and it lies at the
    // caret as it was or as it is: its rows are all that needs painting.
    RepaintErrorAt(APrevious);
    if (FLastCaret != APrevious)
        RepaintErrorAt(FLastCaret);
}

void TQORSpellEdit::RepaintErrorAt(int APos)
{
    const int fragment = APos < 0 || FDetached ? -1 : FBackend->FragmentAt(APos);
    if (fragment < 0)
        return;
    // Checking the word calls the checker, which may release this adapter meanwhile.
    const std::optional<TQORTextRange> error = FLink->ErrorAt(fragment, APos);
    if (error && !FDetached)
        FBackend->UpdateRange(error->Start, error->End());
}

void TQORSpellEdit::CheckCaretAsync()
{
    if (FDetached)
        return;
    QCoreApplication::removePostedEvents(FEdit, TQORSpellMessages::CM_SPELLCHECKCARET);
    QCoreApplication::postEvent(FEdit, new QEvent(TQORSpellMessages::CM_SPELLCHECKCARET));
}

void TQORSpellEdit::RedrawAsync()
{
    if (FDetached)
        return;
    QCoreApplication::removePostedEvents(FEdit, TQORSpellMessages::CM_SPELLREDRAW);
    QCoreApplication::postEvent(FEdit, new QEvent(TQORSpellMessages::CM_SPELLREDRAW));
}

// A password field is never checked: the link is disabled here whenever the adapter looks at the
// widget (attach, paint, text change). Echo mode changes without a signal, so TEditHost also
// refuses the text on every request in between; both ask the backend's IsPassword.
void TQORSpellEdit::UpdateEnabled()
{
    if (!FDetached)
        FLink->SetEnabled(!FBackend->IsPassword());
}
