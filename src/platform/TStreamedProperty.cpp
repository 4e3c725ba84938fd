/*
 * Classifies Qt properties for the text form. StreamedProperties picks the ones to write and read,
 * KindOf maps each to a notation, and IsDefault decides whether a value may be left out. IsDefault
 * reads per-property defaults from class info and otherwise falls back to built-in empty values.
 */
#include "platform/TStreamedProperty.h"

#include "platform/Exception.h"
#include "platform/TCollection.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

QList<QMetaProperty> TStreamedProperty::StreamedProperties(const QMetaObject* AMetaObject)
{
    QList<QMetaProperty> result;
    // QObject's own objectName is the name in the object header, not a property line.
    for (int i = QObject::staticMetaObject.propertyCount(); i < AMetaObject->propertyCount(); ++i) {
        const QMetaProperty property = AMetaObject->property(i);
        if (property.isStored() && (property.isWritable() || KindOf(property) == TKind::Collection))
            result.append(property);
    }
    return result;
}

TStreamedProperty::TKind TStreamedProperty::KindOf(const QMetaProperty& AProperty)
{
    const QMetaType type = AProperty.metaType();
    if (type.flags().testFlag(QMetaType::PointerToQObject)) {
        const QMetaObject* pointee = type.metaObject();
        // A pointer type whose class is unknown to the meta-object system is still treated as a
        // reference.
        return pointee && pointee->inherits(&TCollection::staticMetaObject) ? TKind::Collection : TKind::Reference;
    }
    // Enum properties are refused before the type switch, whatever their metatype id.
    if (AProperty.isEnumType())
        return TKind::Unsupported;
    switch (type.id()) {
    case QMetaType::QString:
        return TKind::String;
    case QMetaType::Bool:
        return TKind::Boolean;
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return TKind::Signed;
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return TKind::Unsigned;
    case QMetaType::QStringList:
        return TKind::StringList;
    default:
        return TKind::Unsupported;
    }
}

QObject* TStreamedProperty::ObjectOf(const QVariant& AValue)
{
    if (!AValue.metaType().flags().testFlag(QMetaType::PointerToQObject))
        return nullptr;
    // For a pointer-to-QObject variant the stored data is the pointer itself, so it is read
    // through a pointer to a pointer.
    return *static_cast<QObject* const*>(AValue.constData());
}

bool TStreamedProperty::IsDefault(const QObject* AObject, const QMetaProperty& AProperty, const QVariant& AValue)
{
    const TKind kind = KindOf(AProperty);
    const QMetaObject* meta = AObject->metaObject();
    // For a property named width, the class info looked up is "default:width".
    const int info = meta->indexOfClassInfo(QByteArray("default:") + AProperty.name());
    if (info < 0) {
        switch (kind) {
        case TKind::String:
            return AValue.toString().isEmpty();
        case TKind::Boolean:
            return !AValue.toBool();
        case TKind::StringList:
            return AValue.toStringList().isEmpty();
        case TKind::Reference:
            return ObjectOf(AValue) == nullptr;
        default:
            // Integers, collections and unsupported kinds have no built-in default, so without
            // class info they are never default.
            return false;
        }
    }

    const QString text = QString::fromUtf8(meta->classInfo(info).value());
    bool ok = true;
    bool isDefault = false;
    switch (kind) {
    case TKind::String:
        isDefault = AValue.toString() == text;
        break;
    case TKind::Boolean:
        ok = text.compare(u"true", Qt::CaseInsensitive) == 0 || text.compare(u"false", Qt::CaseInsensitive) == 0;
        // Case is ignored, so a default of "TRUE" matches a true value; any text other than true
        // or false makes ok false.
        isDefault = AValue.toBool() == (text.compare(u"true", Qt::CaseInsensitive) == 0);
        break;
    case TKind::Signed:
        // Parsing is base 10 only, so a default such as "0x10" fails and raises below.
        isDefault = AValue.toLongLong() == text.toLongLong(&ok, 10);
        break;
    case TKind::Unsigned:
        isDefault = AValue.toULongLong() == text.toULongLong(&ok, 10);
        break;
    default:
        // A class-info default on a string list, reference or collection is refused.
        ok = false;
        break;
    }
    if (!ok)
        throw Exception(QStringLiteral("%1.%2: invalid default \"%3\"")
                            .arg(QString::fromLatin1(meta->className()), QString::fromLatin1(AProperty.name()), text));
    return isDefault;
}
