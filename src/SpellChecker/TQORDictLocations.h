#pragma once

#include <QString>

// Package locations name archive entries as "%origin%/path"; the prefix is dropped wherever it
// occurs, in any letter case, and nothing else is changed.
inline QString StripOriginPrefix(QString ALocation)
{
    return ALocation.remove(QStringLiteral("%origin%/"), Qt::CaseInsensitive);
}
