/*
 * Produces the text form of a root component. WriteRoot emits the object header, each streamed
 * property that is not default, the defined properties and a closing end. Every property line runs
 * between BeginProperty and EndProperty, which count its top-level values and open lists and
 * demand exactly one value with every list closed. Collections are written inline as nested item
 * blocks, and FIndent tracks the column of the current property lines.
 */
#include "platform/TWriter.h"

#include "platform/TCollection.h"
#include "platform/TComponent.h"
#include "platform/TStreamedProperty.h"

#include <QMetaProperty>
#include <QStringList>
#include <QVariant>

TWriter::TWriter(TComponent* ARoot)
    : TFiler(ARoot)
{
}

bool TWriter::IsIdent(const QString& AText)
{
    // Example: "a1" and "_x" pass; "1a" fails on its first character and "a-b" on its second.
    if (AText.isEmpty())
        return false;
    for (qsizetype i = 0; i < AText.size(); ++i) {
        const char16_t c = AText.at(i).unicode();
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        const bool digit = c >= u'0' && c <= u'9';
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

bool TWriter::IsComponentName(const QString& AText)
{
    // Keywords are compared ignoring case, so "End" or "OBJECT" cannot be a reference target.
    for (const char* keyword : {"nil", "end", "item", "object"})
        if (AText.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0)
            return false;
    return IsIdent(AText);
}

QString TWriter::QuoteString(const QString& AValue)
{
    if (AValue.isEmpty())
        return QStringLiteral("''");
    QString result;
    bool quoted = false;
    for (const QChar c : AValue) {
        const char16_t u = c.unicode();
        // Printable ASCII goes inside quotes with each ' doubled, and anything else leaves the
        // quotes and becomes #code; for example, it's followed by a line feed becomes 'it''s'#10.
        if (u >= 0x20 && u <= 0x7E) {
            if (!quoted)
                result += u'\'';
            quoted = true;
            result += c;
            if (u == u'\'')
                result += c;
        } else {
            if (quoted)
                result += u'\'';
            quoted = false;
            result += u'#' + QString::number(u);
        }
    }
    if (quoted)
        result += u'\'';
    return result;
}

QString TWriter::Indent(int AExtra) const
{
    return QString(FIndent + AExtra, u' ');
}

QString TWriter::WriteRoot()
{
    TComponent* root = Root();
    const TComponentState saved = root->ComponentState();
    root->SetComponentState(saved | csWriting);
    // Restore resets the component state on every exit, including a throw from any property write.
    struct Restore {
        TComponent* Root;
        TComponentState State;
        ~Restore() { Root->SetComponentState(State); }
    } restore{root, saved};

    FText.clear();
    const QString className = QString::fromLatin1(root->metaObject()->className());
    const QString name = root->objectName();
    // An unnamed root writes only "object" and its class name.
    if (name.isEmpty())
        FText += QStringLiteral("object %1\n").arg(className);
    else if (IsIdent(name))
        FText += QStringLiteral("object %1: %2\n").arg(name, className);
    else
        throw EWriteError(QStringLiteral("Cannot write a %1 named \"%2\": the name is no identifier").arg(className, name));
    FIndent = 2;
    WriteProperties(root);
    // Defined properties follow the Qt properties at the same indent, and each is checked by the
    // same BeginProperty and EndProperty pair.
    root->DefineProperties(*this);
    FIndent = 0;
    FText += QStringLiteral("end\n");
    return FText;
}

void TWriter::WriteProperties(QObject* AObject)
{
    for (const QMetaProperty& property : TStreamedProperty::StreamedProperties(AObject->metaObject()))
        WriteProperty(AObject, property);
}

void TWriter::WriteProperty(QObject* AObject, const QMetaProperty& AProperty)
{
    using TKind = TStreamedProperty::TKind;
    const QString name = QString::fromLatin1(AProperty.name());
    const QString owner = QString::fromLatin1(AObject->metaObject()->className());
    const TKind kind = TStreamedProperty::KindOf(AProperty);
    if (kind == TKind::Unsupported)
        throw EWriteError(QStringLiteral("Cannot write %1.%2: the text form has no notation for type %3")
                              .arg(owner, name, QString::fromLatin1(AProperty.metaType().name())));
    const QVariant value = AProperty.read(AObject);
    // Collections are never skipped, so an empty or null one still writes <>.
    if (kind != TKind::Collection && TStreamedProperty::IsDefault(AObject, AProperty, value))
        return;

    BeginProperty(name);
    switch (kind) {
    case TKind::String:
        WriteString(value.toString());
        break;
    case TKind::Boolean:
        WriteBoolean(value.toBool());
        break;
    case TKind::Signed:
        WriteInteger(value.toLongLong());
        break;
    case TKind::Unsigned:
        // Unsigned values bypass WriteInteger, whose qint64 would wrap values above its maximum.
        WriteValue(QString::number(value.toULongLong()));
        break;
    case TKind::StringList:
        WriteListBegin();
        for (const QString& item : value.toStringList())
            WriteString(item);
        WriteListEnd();
        break;
    case TKind::Reference: {
        // A null reference never reaches here, because IsDefault either treats it as default or
        // raises on a class-info default.
        const QObject* target = TStreamedProperty::ObjectOf(value);
        if (!IsComponentName(target->objectName()))
            throw EWriteError(QStringLiteral("Cannot write %1.%2: it refers to an object without a usable name (\"%3\")")
                                  .arg(owner, name, target->objectName()));
        WriteIdent(target->objectName());
        break;
    }
    case TKind::Collection: {
        const auto* collection = qobject_cast<TCollection*>(TStreamedProperty::ObjectOf(value));
        FText += u'<';
        if (collection) {
            const int saved = FIndent;
            for (int i = 0; i < collection->Count(); ++i) {
                // With the property at column 2, each item line sits at column 4, the item's
                // properties at column 6 and its end at column 4.
                FText += u'\n' + Indent(2) + QStringLiteral("item\n");
                FIndent = saved + 4;
                WriteProperties(collection->Item(i));
                FIndent = saved;
                FText += Indent(2) + QStringLiteral("end");
            }
        }
        FText += u'>';
        // The items' own property lines counted their values; this property has one.
        FListDepth = 0;
        FValueCount = 1;
        break;
    }
    case TKind::Unsupported:
        break;
    }
    EndProperty(name);
}

void TWriter::BeginProperty(const QString& AName)
{
    FText += Indent() + AName + QStringLiteral(" = ");
    // Resetting the counters lets EndProperty judge this property alone.
    FListDepth = 0;
    FValueCount = 0;
}

void TWriter::EndProperty(const QString& AName)
{
    // Example: a list of two strings counts one value, the opening parenthesis, and closes at
    // depth zero, so it passes; two bare strings count two values and fail.
    if (FListDepth != 0 || FValueCount != 1)
        throw EWriteError(QStringLiteral("Cannot write %1: it must write exactly one value, with every list closed").arg(AName));
    FText += u'\n';
}

void TWriter::DefineProperty(const QString& AName, TReaderProc, TWriterProc AWriteData, bool AHasData)
{
    // A defined property with no data or no writer produces no line at all.
    if (!AHasData || !AWriteData)
        return;
    if (!IsIdent(AName))
        throw EWriteError(QStringLiteral("Cannot write a defined property named \"%1\": the name is no identifier").arg(AName));
    BeginProperty(AName);
    AWriteData(*this);
    EndProperty(AName);
}

// Inside a list every value goes on a line of its own, two columns deeper per level.
void TWriter::WriteValue(const QString& AToken)
{
    // Only values at depth zero are counted; items inside a list are not.
    if (FListDepth > 0)
        FText += u'\n' + Indent(2 * FListDepth);
    else
        ++FValueCount;
    FText += AToken;
}

void TWriter::WriteListBegin()
{
    // The parenthesis is written and counted at the outer depth before the depth rises.
    WriteValue(QStringLiteral("("));
    ++FListDepth;
}

void TWriter::WriteListEnd()
{
    if (FListDepth == 0)
        throw EWriteError(QStringLiteral("A list was closed that was never opened"));
    --FListDepth;
    // The closing parenthesis follows the last item on its line, with no line break before it.
    FText += u')';
}

void TWriter::WriteString(const QString& AValue)
{
    WriteValue(QuoteString(AValue));
}

void TWriter::WriteBoolean(bool AValue)
{
    WriteValue(AValue ? QStringLiteral("True") : QStringLiteral("False"));
}

void TWriter::WriteInteger(qint64 AValue)
{
    WriteValue(QString::number(AValue));
}

void TWriter::WriteIdent(const QString& AIdent)
{
    if (!IsIdent(AIdent))
        throw EWriteError(QStringLiteral("\"%1\" is no identifier").arg(AIdent));
    WriteValue(AIdent);
}
