#pragma once

#include "SpellUtils/TQORWaveHighlight.h"
#include "framework/TQORSpellAreas.h"
#include "framework/TQORSpellBase.h"
#include "platform/TColor.h"

#include <QHash>
#include <QPoint>
#include <QSet>
#include <QStringList>

#include <functional>

// A checker whose verdicts and suggestions the test sets: every word is correct unless listed as
// misspelled. It records every word it is asked about and every area it is asked to draw, and
// paints the wave in KColor. The real checker's own drawing is tested through
// TQORSpellChecker itself.
class FakeSpellChecker : public TQORSpellBase
{
    Q_OBJECT

public:
    static constexpr TColor KColor = clRed;

    QSet<QString> misspelled;
    QHash<QString, QStringList> suggestions;
    bool linksActive = true;
    QList<QChar::Script> scripts;               // what GetCheckedScripts answers
    QStringList asked;                          // every word DoSpell was asked about
    QList<QList<std::pair<int, int>>> drawn;    // the areas of each DoDraw call
    QList<QPoint> origins;                      // its X, Y
    // Runs inside DoSpell before the verdict is given, as a checker whose dictionaries change
    // while it checks would.
    std::function<void(const QString&)> onSpell;

    bool LinksActive() override { return linksActive; }
    QList<QChar::Script> GetCheckedScripts() override { return scripts; }
    QString GetWordSeparators() override { return QStringLiteral("[]()<>{};.,'\"#@&*!^:-+=/\\~`%|]$_"); }
    bool DoSpell(const char16_t* AWord) override
    {
        const QString word = QString::fromUtf16(AWord);
        asked.append(word);
        if (onSpell)
            onSpell(word);
        return !misspelled.contains(word);
    }
    void DoDraw(QPainter* ADC, int X, int Y, const QRect* AClip, TQORSpellAreas& AAreas) override
    {
        QList<std::pair<int, int>> areas;
        int from = 0;
        int to = 0;
        while (AAreas.Next(from, to)) {
            areas.append({from, to});
            TQORWaveHighlight::Draw(ADC, X + from, X + to, Y, AClip, KColor);
        }
        drawn.append(areas);
        origins.append(QPoint(X, Y));
    }
    void DoSuggest(const char16_t* AWord, QStringList& AList) override
    {
        AList.append(suggestions.value(QString::fromUtf16(AWord)));
    }
};
