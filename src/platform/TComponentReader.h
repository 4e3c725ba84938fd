#pragma once

#include "platform/TReader.h"
#include "qorspell_export.h"

class QIODevice;
class TComponent;

// Reads the text form of TComponentWriter into an existing component. While reading, the
// component's state holds csLoading and csReading. Properties are set in the order read, each
// collection is cleared and refilled item by item, and the values of DefineProperties are read
// where their names appear; properties the text does not name keep their values. A reference
// to another component is resolved by AResolver, or without one among the children of the
// component's Qt parent.
//
// The whole text is checked before any of it is set (see TReader): malformed or cut text, an
// unknown property, a value of the wrong kind and an unknown component raise EReadError naming
// the line, and the component stays as it was. What can only fail while the text is set (a
// setter that raises, such as a package that cannot be opened; an item property the item does
// not have; a defined value its reader refuses) leaves that property out and lets the rest be
// read; then the first such error is raised, a setter's unchanged.
class QORSPELL_EXPORT TComponentReader
{
public:
    // The largest text that is read (in bytes, or UTF-16 units for a string): a component's
    // text takes a few kilobytes, and reading costs some hundred times its size in memory.
    static constexpr qint64 KMaxTextSize = 1 << 20;

    // UTF-8, from the device's current position to its end.
    static void Read(QIODevice& AStream, TComponent* AComponent, TReader::TResolver AResolver = {});
    static void ReadFromString(const QString& AText, TComponent* AComponent, TReader::TResolver AResolver = {});
};
