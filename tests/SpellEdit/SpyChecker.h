#pragma once

#include "SpellUtils/TQORWaveHighlight.h"
#include "framework/TQORSpellAreas.h"
#include "framework/TQORSpellBase.h"
#include "platform/TColor.h"

#include <QHash>
#include <QSet>
#include <QStringList>

// A checker whose verdicts and suggestions the test sets; it records every word it is asked
// about and paints the wave as the real checker does.
class SpyChecker : public TQORSpellBase
{
    Q_OBJECT

public:
    static constexpr TColor KColor = clRed;

    QSet<QString> misspelled;
    QHash<QString, QStringList> suggestions;
    QStringList asked;

    bool LinksActive() override { return true; }
    QString GetWordSeparators() override { return QStringLiteral("[]()<>{};.,'\"#@&*!^:-+=/\\~`%|]$_"); }
    bool DoSpell(const char16_t* AWord) override
    {
        const QString word = QString::fromUtf16(AWord);
        asked.append(word);
        return !misspelled.contains(word);
    }
    void DoDraw(QPainter* ADC, int X, int Y, const QRect* AClip, TQORSpellAreas& AAreas) override
    {
        int from = 0;
        int to = 0;
        while (AAreas.Next(from, to))
            TQORWaveHighlight::Draw(ADC, X + from, X + to, Y, AClip, KColor);
    }
    void DoSuggest(const char16_t* AWord, QStringList& AList) override
    {
        AList.append(suggestions.value(QString::fromUtf16(AWord)));
    }
};
