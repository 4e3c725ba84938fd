#pragma once

#include <QtGlobal>

class QTextLine;
class TQORAreaAdder;

// Reports to AAreas where the characters from AFrom (ACount of them, all on ALine) are painted:
// one area for each visually connected piece. Where the text's direction changes inside the
// range (a Hebrew word in an English line, letters of both in one word) its characters need not
// lie side by side, and the cursor positions of its two ends tell nothing of where it is.
// Positions are those of ALine's layout; an area's columns are AOriginX plus the layout's x,
// rounded as the text is painted, minus ABaseX.
void AddTextAreas(const QTextLine& ALine, int AFrom, int ACount, qreal AOriginX, int ABaseX, TQORAreaAdder& AAreas);
