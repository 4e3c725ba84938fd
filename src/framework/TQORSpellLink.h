#pragma once

#include "framework/TQORSpellBase.h"
#include "framework/TQORSpellChange.h"
#include "framework/TQORWordSplitter.h"
#include "qorspell_export.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QRect;
class TQORSpellHost;
class TQORSpellObject;
class TQORFragmentErrors;
class TQORHeldWord;
class TQORVerdictCache;

// The live checking of one control: finds the misspelled words of the control's text through
// its host and a checker, paints them, and serves a spelling dialog (next error, replace,
// suggestions). It owns the host and the control's settings.
//
// It does no work per keystroke beyond the words around the change: verdicts are cached per word
// (TQORVerdictCache, until the checker changes), and each fragment's errors are kept with the
// text they came from (TQORFragmentErrors), so painting checks only the visible fragments whose
// text changed, and of those only the words that an edit touched. The word being typed is held
// back (TQORHeldWord).
class QORSPELL_EXPORT TQORSpellLink : public QObject
{
    Q_OBJECT

public:
    TQORSpellLink(QObject* AOwner, TQORSpellHost* AHost);
    ~TQORSpellLink() override;

    // The link of control C, or null; with a checker given, only a link that it serves.
    static TQORSpellLink* GetFrom(QObject* C, TQORSpellBase* ASpellChecker = nullptr);

    TQORSpellBase* SpellChecker() const { return FSpellChecker; }
    // Null detaches the link; a checker that is destroyed detaches it too.
    void SetSpellChecker(TQORSpellBase* AValue);
    TQORSpellObject* Settings() const { return FSettings; }
    // Whether the host's control can be checked at all (a password field cannot).
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool AValue);
    // The link takes part in checking: it has a checker with an open spelling dictionary, and
    // checking is on for the control.
    bool Active() const;
    // The control's checking is switched off for good, maybe from inside one of the link's own
    // calls: from now on the link checks, paints, notifies and asks its host nothing, and the
    // calls still running return without doing more.
    void Detach();
    bool Detached() const { return FDetached; }

    // The host's text or size (siText) or font (siFont) changed.
    void Invalidate(TQORSpellInvalidate AKind);
    // The caret may have moved; AForce after a text change. ARedraw asks for a repaint.
    void InvalidateCaret(bool AForce, bool& ARedraw);
    // The text came otherwise than typed, or the user left the control: no word is held back
    // any more. ARedraw as above.
    void ReleaseHeld(bool& ARedraw);

    // Pixel areas (from, to) on a painted line, relative to the line's origin.
    using TAreas = QList<std::pair<int, int>>;
    // Measures the errors shown on a fragment's part ATag (the word being typed left out).
    TAreas ErrorAreas(int AFragmentId, int ATag);
    // The same for several parts of one fragment, whose text is looked at once.
    QList<TAreas> ErrorAreas(int AFragmentId, const QList<int>& ATags);
    // Draws measured areas through the checker, with the line's origin at X, Y.
    void DrawAreas(QPainter* ADC, int X, int Y, const QRect* AClip, const TAreas& AAreas);
    // Measures and draws at once: for a control that is laid out only while it paints.
    void DrawErrors(QPainter* ADC, int AFragmentId, int ATag, int X, int Y, const QRect* AClip);

    // Selects the next error, from the text's start or after the caret; false when there is none.
    bool MoveToNextError(bool AFromStart);
    bool HasCaretError();
    bool GetCaretError(QString& AWord);
    // Replaces the error at the caret by AWord.
    void SetCaretError(const QString& AWord);
    // Appends the suggestions for the error at the caret.
    void Suggest(QStringList& AList);
    // ANotify is called on every change of the text or of the errors.
    void SetScanNotifier(std::function<void()> ANotify);
    void ResetScanNotifier();

    // The error of a fragment that covers the position APos (in the whole text), if any.
    std::optional<TQORTextRange> ErrorAt(int AFragmentId, int APos);
    // Suggestions for a word, from the checker.
    QStringList Suggestions(const QString& AWord);
    // Replaces a range of the text, as one edit that the user can undo.
    void ReplaceRange(int AFragmentId, TQORTextRange ARange, const QString& AText);
    // The errors of a fragment, positions in the whole text; the word being typed is included.
    QList<TQORTextRange> FragmentErrors(int AFragmentId);

private:
    // The errors of a fragment relative to its start; AOffset receives the start.
    const QList<TQORTextRange>& Errors(int AFragmentId, QString& AText, int& AOffset);
    bool IsCorrect(const QString& AWord);
    const TQORWordSplitter& Splitter();
    // Everything cached is stale: the checker or the settings changed.
    void Recheck();
    // The checker accepts AWord now: its underlines go, and nothing else is checked again.
    void Accepted(const QString& AWord);
    void NotifyScan();
    // The error of the caret's fragment that holds the caret.
    bool CaretError(int& AFragmentId, TQORTextRange& AError, QString& AText);

    std::unique_ptr<TQORSpellHost> FHost;
    TQORSpellObject* FSettings;
    QPointer<TQORSpellBase> FSpellChecker;
    bool FEnabled = true;
    bool FDetached = false;
    std::function<void()> FScanNotify;

    std::optional<TQORWordSplitter> FSplitter;
    std::unique_ptr<TQORVerdictCache> FVerdicts;
    std::unique_ptr<TQORFragmentErrors> FErrors;
    const QList<TQORTextRange> FNoErrors;
    std::unique_ptr<TQORHeldWord> FHeld;
};
