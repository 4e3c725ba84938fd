#pragma once

#include "platform/TReader.h"

class QIODevice;
class TComponent;

// Reads the text form of TComponentWriter into an existing component. While reading, the
// component's state holds csLoading and csReading. Properties are set in the order read, each
// collection is cleared and refilled item by item, and the values of DefineProperties are read
// where their names appear; properties the text does not name keep their values. A reference
// to another component is resolved by AResolver, or without one among the children of the
// component's Qt parent. Malformed text, an unknown property or an unknown component raises
// EReadError naming the line; what a property's setter raises passes through unchanged. What
// was set before an error stays set.
class TComponentReader
{
public:
    // UTF-8, from the device's current position to its end.
    static void Read(QIODevice& AStream, TComponent* AComponent, TReader::TResolver AResolver = {});
    static void ReadFromString(const QString& AText, TComponent* AComponent, TReader::TResolver AResolver = {});
};
