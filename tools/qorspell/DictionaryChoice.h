#pragma once

#include <QList>
#include <QStringList>

class TQORDictionary;

// The dictionaries that -d names, in the order of ADicts. An item names a dictionary by its
// name ("en_US"), its package's id, or a locale tag of the dictionary, written with "-" or "_"
// and in any case ("en-US", "en_us"; a charset or modifier, "en_US.UTF-8", is ignored); a
// bare language ("en") names every territory of it. Raises ECliError for an item that names
// nothing.
QList<TQORDictionary*> ChooseDictionaries(const QList<TQORDictionary*>& ADicts, const QStringList& AItems);
