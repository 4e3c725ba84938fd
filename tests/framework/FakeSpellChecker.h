#pragma once

#include "framework/TQORSpellAreas.h"
#include "framework/TQORSpellBase.h"

#include <QPoint>
#include <QSet>
#include <QStringList>

// A checker whose verdicts the test sets: every word is correct unless listed as misspelled.
class FakeSpellChecker : public TQORSpellBase
{
    Q_OBJECT

public:
    QSet<QString> misspelled;
    bool linksActive = true;
    QStringList asked;                          // every word DoSpell was asked about
    QList<QList<std::pair<int, int>>> drawn;    // the areas of each DoDraw call
    QList<QPoint> origins;                      // its X, Y

    bool LinksActive() override { return linksActive; }
    QString GetWordSeparators() override { return QStringLiteral("[]()<>{};.,'\"#@&*!^:-+=/\\~`%|]$_"); }
    bool DoSpell(const char16_t* AWord) override
    {
        const QString word = QString::fromUtf16(AWord);
        asked.append(word);
        return !misspelled.contains(word);
    }
    void DoDraw(QPainter*, int X, int Y, const QRect*, TQORSpellAreas& AAreas) override
    {
        QList<std::pair<int, int>> areas;
        int from = 0;
        int to = 0;
        while (AAreas.Next(from, to))
            areas.append({from, to});
        drawn.append(areas);
        origins.append(QPoint(X, Y));
    }
    void DoSuggest(const char16_t* AWord, QStringList& AList) override
    {
        AList.append(QString::fromUtf16(AWord).toUpper());
    }
};
