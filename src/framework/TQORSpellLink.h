#pragma once

#include "framework/TQORSpellBase.h"
#include "framework/TQORSpellChange.h"
#include "framework/TQORWordSplitter.h"
#include "qorspell_export.h"

#include <QHash>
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
class TQORVerdictCache;

// The live checking of one control: finds the misspelled words of the control's text through
// its host and a checker, paints them, and serves a spelling dialog (next error, replace,
// suggestions). It owns the host and the control's settings.
//
// It does no work per keystroke beyond the paragraph that changed: verdicts are cached per word
// (until the checker changes), and each fragment's errors are kept with the text they came from,
// so painting checks only the visible fragments whose text changed.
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
    // The text was set by the program: no word is held back any more. ARedraw as above.
    void ReleaseHeld(bool& ARedraw);
    // Paints the errors of a fragment (of its part ATag) with the line's origin at X, Y.
    void DrawErrors(QPainter* ADC, int AFragmentId, int ATag, int X, int Y, const QRect* AClip);
    // Between these, DrawErrors only measures and keeps the areas; EndDeferred draws them with
    // ADC (or drops them for a null ADC). For a widget that must be measured before it paints.
    void BeginDeferred();
    void EndDeferred(QPainter* ADC);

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
    struct TFragment
    {
        QString Text;
        QList<TQORTextRange> Errors; // relative to the fragment
        quint64 Generation = 0;
    };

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

    quint64 FGeneration = 1;
    std::optional<TQORWordSplitter> FSplitter;
    std::unique_ptr<TQORVerdictCache> FVerdicts;
    QHash<int, TFragment> FFragments;
    const QList<TQORTextRange> FNoErrors;

    // The word being typed, held back until the caret leaves it: fragment and range in the
    // whole text.
    struct THeld
    {
        int Fragment = -1;
        TQORTextRange Range;
    };
    std::optional<THeld> FHeld;
    struct TDeferred
    {
        int X;
        int Y;
        std::optional<QRect> Clip;
        QList<std::pair<int, int>> Areas;
    };
    std::optional<QList<TDeferred>> FDeferred;
};
