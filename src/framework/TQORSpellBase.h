#pragma once

#include "platform/TComponent.h"
#include "qorspell_export.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

class QPainter;
class QRect;
class TQORSpellAreas;

// Base of a spell checker as the live-checking framework sees it: the questions a link asks
// (is a word correct, what are the suggestions, how to paint errors, what separates words)
// and the notification that makes every served link re-check and repaint.
class QORSPELL_EXPORT TQORSpellBase : public TComponent
{
    Q_OBJECT

public:
    explicit TQORSpellBase(QObject* AOwner = nullptr);

    // Every link served by this checker re-checks and repaints.
    void Changed();

    virtual bool LinksActive() = 0;
    virtual QString GetWordSeparators() = 0;
    virtual bool DoSpell(const char16_t* AWord) = 0;
    virtual void DoDraw(QPainter* ADC, int X, int Y, const QRect* AClip, TQORSpellAreas& AAreas) = 0;
    virtual void DoSuggest(const char16_t* AWord, QStringList& AList) = 0;
    // The scripts that the checker's dictionaries are written in: a word whose letters are all
    // of other scripts is not asked about, as no dictionary could know it. Empty (the default):
    // every word is asked about.
    virtual QList<QChar::Script> GetCheckedScripts();
    // The user's own words, for the context menu's "Add to dictionary" and "Ignore all":
    // whether the checker offers each, and doing it. A checker without them keeps the defaults,
    // and the menu leaves the entries out.
    virtual bool CanAddWord() { return false; }
    virtual void DoAddWord(const QString& AWord);
    virtual bool CanIgnoreWord() { return false; }
    virtual void DoIgnoreWord(const QString& AWord);

Q_SIGNALS:
    // Emitted by Changed(); links connect to it.
    void SpellChanged();
    // The word, spelt as given, is correct now (added to the user's words, or ignored): links
    // forget their verdict on it alone, and no other word is checked again.
    void WordAccepted(const QString& AWord);
};
