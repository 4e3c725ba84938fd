#pragma once

#include "qorspell_export.h"

#include <QString>

class QIODevice;
class TComponent;

// Writes a component in the package's text form:
//
//   object SpellChecker1: TQORSpellChecker
//     Files = <
//       item
//         FileName = '/data/en.oxt'
//         Active = True
//       end>
//     LiveSpellColor = 65280
//     ActiveDicts = (
//       'org.example.en::en_US')
//   end
//
// The header names the object (left out when it has no name) and its class; then come the
// streamed properties (see TStreamedProperty) and the values of DefineProperties. Strings are
// single-quoted with the quote doubled and every character outside printable ASCII written as
// #<UTF-16 code>; booleans are True and False; collections are <item ... end> lists; lists of
// values are ( ... ); a reference to another component is its name. Events are not written.
class QORSPELL_EXPORT TComponentWriter
{
public:
    // UTF-8 (the text is plain ASCII), at the device's current position.
    static void Write(QIODevice& AStream, TComponent* AComponent);
    static QString WriteToString(TComponent* AComponent);
};
