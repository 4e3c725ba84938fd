#pragma once

#include "SpellChecker/TQORSpellChecker.h"
#include "framework/TQORSpellAreas.h"

// The checker over the default package that counts the underlines it paints, so that a figure
// "with checking" is refused when nothing was underlined. Painting itself is the checker's own.
class CountingChecker final : public TQORSpellChecker
{
public:
    // Opens the package's spelling dictionary, which is all that live checking uses.
    explicit CountingChecker(const QString& APackage)
    {
        Files()->Add()->SetFileName(APackage);
        OpenAll(true, {TQORDictKind::dkSpell});
    }

    // Underlines (one per error and row) painted since the checker was made.
    qint64 Underlines() const { return FUnderlines; }

    void DoDraw(QPainter* ADC, int X, int Y, const QRect* AClip, TQORSpellAreas& AAreas) override
    {
        Counted areas(AAreas, FUnderlines);
        TQORSpellChecker::DoDraw(ADC, X, Y, AClip, areas);
    }

private:
    class Counted final : public TQORSpellAreas
    {
    public:
        Counted(TQORSpellAreas& AAreas, qint64& ACount) : FAreas(AAreas), FCount(ACount) {}
        bool Next(int& AFrom, int& ATo) override
        {
            const bool more = FAreas.Next(AFrom, ATo);
            FCount += more;
            return more;
        }

    private:
        TQORSpellAreas& FAreas;
        qint64& FCount;
    };

    qint64 FUnderlines = 0;
};
