#pragma once

#include "framework/TQORDictKind.h"

#include <QString>
#include <QStringList>

// One dictionary declared by a package.
struct TQORDictInfo
{
    TQORDictKind Kind = TQORDictKind::dkSpell;
    QString Name;       // the node's "oor:name", verbatim
    QString Locations;  // the "locations" property, verbatim
    QStringList Locales;
};

// One display name of a package.
struct TQORDisplayName
{
    QString LangTag;
    QString DisplayName;

    friend bool operator==(const TQORDisplayName&, const TQORDisplayName&) = default;
};
