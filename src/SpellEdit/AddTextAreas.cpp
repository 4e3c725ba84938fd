#include "SpellEdit/AddTextAreas.h"

#include "framework/TQORAreaAdder.h"

#include <QGlyphRun>
#include <QList>
#include <QTextLine>

#include <algorithm>

void AddTextAreas(const QTextLine& ALine, int AFrom, int ACount, qreal AOriginX, int ABaseX, TQORAreaAdder& AAreas)
{
    // Each glyph run is the range's part of one directional run of one font; its bounding rect
    // spans what a selection of that part would highlight, which is where its letters are.
    QList<std::pair<int, int>> pieces;
    for (const QGlyphRun& run : ALine.glyphRuns(AFrom, ACount)) {
        const QRectF box = run.boundingRect();
        const int left = qRound(AOriginX + box.left()) - ABaseX;
        const int right = qRound(AOriginX + box.right()) - ABaseX;
        if (right > left)
            pieces.append({left, right});
    }
    if (pieces.isEmpty()) {
        // Nothing shaped to ask (an inline object, say): the span between the two ends.
        const int x1 = qRound(AOriginX + ALine.cursorToX(AFrom)) - ABaseX;
        const int x2 = qRound(AOriginX + ALine.cursorToX(AFrom + ACount)) - ABaseX;
        AAreas.AddArea(qMin(x1, x2), qMax(x1, x2));
        return;
    }
    // Runs that touch (fonts changing within a word, parts of one direction) make one area, so
    // that the wave goes on unbroken where the letters do.
    std::sort(pieces.begin(), pieces.end());
    std::pair<int, int> area = pieces.first();
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        if (pieces.at(i).first <= area.second) {
            area.second = qMax(area.second, pieces.at(i).second);
        } else {
            AAreas.AddArea(area.first, area.second);
            area = pieces.at(i);
        }
    }
    AAreas.AddArea(area.first, area.second);
}
