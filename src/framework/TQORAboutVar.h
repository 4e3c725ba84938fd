#pragma once

#include <QMetaType>

// Value behind the design-time "About" property of the maker's components; carries nothing
// and is never stored.
struct TQORAboutVar
{
    friend bool operator==(const TQORAboutVar&, const TQORAboutVar&) { return true; }
};
Q_DECLARE_METATYPE(TQORAboutVar)
