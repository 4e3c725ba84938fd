#pragma once

#include <QString>

// One locale of a dictionary: the tag as the package gives it and its English display name
// ("German (Germany)"), empty when the tag names no known language.
struct TQORDictLocale
{
    QString Tag;
    QString DisplayName;

    friend bool operator==(const TQORDictLocale&, const TQORDictLocale&) = default;
};
