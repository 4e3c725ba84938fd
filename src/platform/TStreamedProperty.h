#pragma once

#include <QList>
#include <QMetaProperty>
#include <QString>

class QObject;

// Which Qt properties of an object the component streaming writes and reads, and how.
//
// Streamed are the Q_PROPERTYs declared below QObject, in declaration order, base classes
// first, that are STORED and writable; a collection property (a pointer to a TCollection) is
// streamed also when read only, because its items are read into the collection it points to.
// A property is written only when it differs from its default: the text of
// Q_CLASSINFO("default:<name>", "<text>") when the class declares one, else an empty string or
// list, false, or a null reference; integers without such a default are always written, and
// collections always.
class TStreamedProperty
{
public:
    enum class TKind { Unsupported, String, Boolean, Signed, Unsigned, StringList, Collection, Reference };

    static QList<QMetaProperty> StreamedProperties(const QMetaObject* AMetaObject);
    static TKind KindOf(const QMetaProperty& AProperty);
    static bool IsDefault(const QObject* AObject, const QMetaProperty& AProperty, const QVariant& AValue);
    // The object behind a pointer-to-QObject value, or null.
    static QObject* ObjectOf(const QVariant& AValue);
};
