#include "SpellDialogs/TQORSpellScanDialog.h"

#include "SpellDialogs/TAsyncNotifier.h"
#include "framework/TQORSpellLink.h"

#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBox>

namespace {

// Makes AControl the current page of the container that holds it as a page, if any: a tab
// widget, a tool box, a stacked widget. A tab widget's and a tool box's pages sit inside
// widgets of their own, and the container must be told, not those, or its tabs would
// disagree with the page shown.
void BringPageToFront(QWidget* AControl)
{
    QWidget* parent = AControl->parentWidget();
    // A tab widget's page sits in its stacked widget; a tool box's in a scroll area's viewport.
    for (int depth = 0; parent && depth < 3 && !AControl->isWindow(); ++depth, parent = parent->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(parent); tabs && tabs->indexOf(AControl) >= 0) {
            tabs->setCurrentWidget(AControl);
            return;
        }
        if (auto* box = qobject_cast<QToolBox*>(parent); box && box->indexOf(AControl) >= 0) {
            box->setCurrentWidget(AControl);
            return;
        }
    }
    if (auto* stack = qobject_cast<QStackedWidget*>(AControl->parentWidget());
        stack && !qobject_cast<QTabWidget*>(stack->parentWidget()))
        stack->setCurrentWidget(AControl);
}

// Shows AControl as the user would have to: every page that holds it, at any depth, comes to
// the front and every hidden widget that holds it is shown, its window included. Each step
// may run application code (currentChanged, show events), which may destroy any of them.
void ShowWithAncestors(QWidget* AControl)
{
    QList<QPointer<QWidget>> chain;
    for (QWidget* w = AControl; w; w = w->isWindow() ? nullptr : w->parentWidget())
        chain.prepend(w);
    for (const QPointer<QWidget>& w : std::as_const(chain))
        if (w)
            BringPageToFront(w);
    for (const QPointer<QWidget>& w : std::as_const(chain))
        if (w && w->isHidden())
            w->show();
}

bool CanFocus(const QWidget* AControl)
{
    return AControl->isVisible() && AControl->isEnabled() && AControl->focusPolicy() != Qt::NoFocus;
}

}

TQORSpellScanDialog::TQORSpellScanDialog(QObject* AOwner)
    : TQORSpellDialog(AOwner)
    , FNotifier(std::make_unique<TAsyncNotifier>(this))
{
}

// The scan ends quietly: the notifier goes with the controller, before any tick could report it.
// The base's destructor clears the checker afterwards; the Cancel that this would cause is not
// reached, as no override runs from a base destructor, and would find no scan anyway.
TQORSpellScanDialog::~TQORSpellScanDialog()
{
    Cancel();
    FControls.clear();
    FNotifier.reset();
}

bool TQORSpellScanDialog::Execute()
{
    return Execute(QList<QWidget*>());
}

bool TQORSpellScanDialog::ExecuteWithParent(QWidget*)
{
    return Execute();
}

bool TQORSpellScanDialog::Execute(QWidget* AControl)
{
    return Execute(QList<QWidget*>{AControl});
}

bool TQORSpellScanDialog::Execute(const QList<QWidget*>& AControls)
{
    const QPointer<TQORSpellScanDialog> self(this);
    // Guarded: ending the running scan, or a handler called by the loading, may destroy some.
    QList<QPointer<QWidget>> controls;
    controls.reserve(AControls.size());
    for (QWidget* c : AControls)
        controls.append(c);
    Cancel();
    if (!self)
        return false;
    QList<QWidget*> alive;
    for (const QPointer<QWidget>& c : std::as_const(controls))
        if (c)
            alive.append(c);
    SetAsArray(alive);
    if (!self)
        return false;
    return NextError(true);
}

bool TQORSpellScanDialog::Skip()
{
    return NextError(false);
}

bool TQORSpellScanDialog::Replace(const QString& AWord)
{
    const QPointer<TQORSpellScanDialog> self(this);
    QWidget* control = nullptr;
    TQORSpellLink* link = nullptr;
    if (GetControlEx(control, link, TQORSpellCtrlOrigin::coFocused)) {
        link->SetCaretError(AWord);
        if (!self)
            return false;
    }
    return NextError(false);
}

void TQORSpellScanDialog::Cancel()
{
    Finish(true);
}

void TQORSpellScanDialog::Suggest(QStringList& AResult)
{
    const QPointer<TQORSpellScanDialog> self(this);
    QWidget* control = nullptr;
    TQORSpellLink* found = nullptr;
    if (!GetControlEx(control, found, TQORSpellCtrlOrigin::coFocused))
        return;
    const QPointer<TQORSpellLink> link(found);
    QString word;
    if (!link->GetCaretError(word) || !self || !link)
        return;
    link->Suggest(AResult);
    if (self)
        DoSuggest(word, AResult);
}

QWidget* TQORSpellScanDialog::Control()
{
    QWidget* control = nullptr;
    TQORSpellLink* link = nullptr;
    return GetControlEx(control, link, TQORSpellCtrlOrigin::coFocused) ? control : nullptr;
}

bool TQORSpellScanDialog::IsOnError()
{
    QWidget* control = nullptr;
    TQORSpellLink* link = nullptr;
    return GetControlEx(control, link, TQORSpellCtrlOrigin::coFocused) && link->HasCaretError();
}

QString TQORSpellScanDialog::ErrorText()
{
    QWidget* control = nullptr;
    TQORSpellLink* link = nullptr;
    QString word;
    if (GetControlEx(control, link, TQORSpellCtrlOrigin::coFocused) && link->GetCaretError(word))
        return word;
    return QString();
}

void TQORSpellScanDialog::DoNextControl(QWidget*& C)
{
    // A copy: the handler may replace itself, or destroy this controller, while it runs.
    if (const TQORSpellNextControl handler = FOnNextControl)
        handler(this, C);
}

bool TQORSpellScanDialog::DoShowControl(QWidget* C)
{
    bool handled = false;
    if (const TQORSpellShowControl handler = FOnShowControl)
        handler(this, C, handled);
    return handled;
}

void TQORSpellScanDialog::DoSuggest(const QString& AWord, QStringList& ASuggestions)
{
    if (const TQORSpellOnSuggest handler = FOnSuggest)
        handler(this, AWord, ASuggestions);
}

void TQORSpellScanDialog::SpellCheckerChanged()
{
    TQORSpellDialog::SpellCheckerChanged();
    Cancel();
}

void TQORSpellScanDialog::Notification(QObject* AComponent, TOperation Operation)
{
    TQORSpellDialog::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove)
        RemoveControl(AComponent);
}

bool TQORSpellScanDialog::NextError(bool AStart)
{
    const QPointer<TQORSpellScanDialog> self(this);
    if (AStart)
        FActive = true;
    FCanceled = false;
    TQORSpellCtrlOrigin origin = AStart ? TQORSpellCtrlOrigin::coFirst : TQORSpellCtrlOrigin::coFocused;
    // The current control went while it was the first of the list, and the user is in none of
    // them: the position before the first holds no control to go on in, so the step enters the
    // control that followed the destroyed one rather than ending the scan with errors left.
    if (origin == TQORSpellCtrlOrigin::coFocused && FResumeBeforeFirst && FLastIndex < 0 && FocusedIndex() < 0)
        origin = TQORSpellCtrlOrigin::coNext;
    for (;;) {
        QWidget* found = nullptr;
        TQORSpellLink* link = nullptr;
        if (!GetControlEx(found, link, origin)) {
            if (self)
                Finish(false);
            return false;
        }
        const QPointer<QWidget> control(found);
        const bool moved = link->MoveToNextError(origin != TQORSpellCtrlOrigin::coFocused);
        // Selecting the error runs the widget's signals: their slots may have ended the scan (a
        // Cancel, the checker destroyed) or destroyed this controller.
        if (!self || !FActive)
            return false;
        if (moved && control) {
            ShowControl(control);
            if (!self || !FActive)
                return false;
            // A handler that destroyed the control while it was shown leaves no current error:
            // the search goes on after the place where the control was.
            if (control) {
                FNotifier->ChangedAsync(0);
                return true;
            }
        }
        origin = TQORSpellCtrlOrigin::coNext;
    }
}

void TQORSpellScanDialog::Finish(bool ACanceled)
{
    if (!FActive)
        return;
    const QPointer<TQORSpellScanDialog> self(this);
    FActive = false;
    FCanceled = ACanceled;
    SetAsArray({});
    if (self)
        FNotifier->ChangedAsync(0);
}

bool TQORSpellScanDialog::GetControlEx(QWidget*& C, TQORSpellLink*& L, TQORSpellCtrlOrigin AOrigin)
{
    if (!FActive)
        return false;
    const QPointer<TQORSpellScanDialog> self(this);
    bool advance = true;
    switch (AOrigin) {
    case TQORSpellCtrlOrigin::coFocused:
        advance = false;
        if (const qsizetype focused = FocusedIndex(); focused >= 0) {
            FLastIndex = focused;
            FResumeBeforeFirst = false;
        }
        break;
    case TQORSpellCtrlOrigin::coFirst:
        FLastIndex = -1;
        break;
    case TQORSpellCtrlOrigin::coNext:
        break;
    }
    for (;;) {
        const bool inList = FLastIndex >= 0 && FLastIndex < FControls.size();
        QWidget* const cur = inList ? FControls.at(FLastIndex).Guard.data() : nullptr;
        if (!advance) {
            // The end of the list: the scan never wraps around to the first control.
            if (!inList)
                return false;
            if (cur) {
                // The link query is an event: an application's filter sees it.
                TQORSpellLink* link = TQORSpellLink::GetFrom(cur, SpellChecker());
                if (!self || !FActive)
                    return false;
                if (link && link->Active()) {
                    C = cur;
                    L = link;
                    return true;
                }
            }
        }
        advance = false;
        // Advance from the current control; the handler may choose the next one. Null is no
        // choice: a list cannot hold it, so the search goes on as if the handler left C alone.
        FResumeBeforeFirst = false;
        QWidget* next = cur;
        DoNextControl(next);
        if (!self || !FActive)
            return false;
        if (!next || next == cur) {
            ++FLastIndex;
        } else if (const qsizetype k = IndexOf(next); k >= 0) {
            FLastIndex = k;
        } else {
            FLastIndex = qBound(qsizetype(0), FLastIndex + 1, FControls.size());
            InsertControl(FLastIndex, next);
            if (!self || !FActive)
                return false;
        }
    }
}

qsizetype TQORSpellScanDialog::FocusedIndex() const
{
    for (qsizetype i = 0; i < FControls.size(); ++i)
        if (const QWidget* c = FControls.at(i).Guard; c && c->hasFocus())
            return i;
    return -1;
}

qsizetype TQORSpellScanDialog::IndexOf(const QObject* C) const
{
    for (qsizetype i = 0; i < FControls.size(); ++i)
        if (FControls.at(i).Id == C)
            return i;
    return -1;
}

void TQORSpellScanDialog::InsertControl(qsizetype AIndex, QWidget* C)
{
    if (!C || IndexOf(C) >= 0)
        return;
    FControls.insert(qBound(qsizetype(0), AIndex, FControls.size()), TControl{C, C});
    FreeNotification(C);
    FNotifier->ConnectLink(C);
}

void TQORSpellScanDialog::RemoveControl(QObject* C)
{
    const qsizetype k = IndexOf(C);
    if (k < 0)
        return;
    const QPointer<QWidget> guard = FControls.at(k).Guard;
    FControls.removeAt(k);
    if (k <= FLastIndex) {
        // The position stays on the current control when an earlier one goes; when the current
        // one goes, on the one before it, so that the next advance reaches the one after it.
        --FLastIndex;
        if (k == 0 && FLastIndex < 0 && FActive)
            FResumeBeforeFirst = true;
    }
    RemoveFreeNotification(C);
    // A destroyed control's link went with it.
    if (guard)
        FNotifier->ResetLink(guard);
}

void TQORSpellScanDialog::SetAsArray(const QList<QWidget*>& AControls)
{
    const QPointer<TQORSpellScanDialog> self(this);
    QList<QPointer<QWidget>> controls;
    for (QWidget* c : AControls)
        controls.append(c);
    // Resetting a link is a call out (the link query is an event), which may destroy controls
    // and so shrink the list while it empties.
    while (!FControls.isEmpty()) {
        RemoveControl(FControls.first().Id);
        if (!self)
            return;
    }
    FLastIndex = -1;
    FResumeBeforeFirst = false;
    for (const QPointer<QWidget>& c : std::as_const(controls)) {
        InsertControl(FControls.size(), c);
        if (!self)
            return;
    }
}

void TQORSpellScanDialog::ShowControl(QWidget* C)
{
    if (!C)
        return;
    const QPointer<TQORSpellScanDialog> self(this);
    const QPointer<QWidget> control(C);
    const bool handled = DoShowControl(C);
    if (handled || !self || !control)
        return;
    ShowWithAncestors(control);
    if (self && control && CanFocus(control))
        control->setFocus(Qt::OtherFocusReason);
}
