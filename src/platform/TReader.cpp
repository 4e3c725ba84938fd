/*
 * Reads a text form of a root component's properties back into that component. The constructor
 * splits the whole text into tokens, each with its line number; ReadRoot then parses those tokens
 * twice. The first pass only checks the form and records, for each property value, the token index
 * where it ends. The second pass applies the values: a property whose setting fails keeps only the
 * first exception, reading resumes after that value, and the exception is rethrown once every
 * other property is set. Collections are cleared and refilled item by item, and component names
 * are resolved through the resolver or among the root owner's children.
 */
#include "platform/TReader.h"

#include "platform/TCollection.h"
#include "platform/TComponent.h"
#include "platform/TStreamedProperty.h"
#include "platform/TWriter.h"

#include <QMetaProperty>
#include <QPointer>
#include <QScopeGuard>
#include <QStringList>
#include <QVariant>

#include <limits>

EReadError::EReadError(const QString& AMessage)
    : Exception(AMessage)
{
}

EReadError::EReadError(int ALine, const QString& AMessage)
    : Exception(QStringLiteral("Line %1: %2").arg(ALine).arg(AMessage))
    , FLine(ALine)
{
}

namespace {

// Only ASCII letters and underscore start a name, so a non-ASCII letter outside a string stops
// tokenizing with an error.
bool IsIdentStart(QChar C)
{
    const char16_t c = C.unicode();
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool IsDigit(QChar C)
{
    return C.unicode() >= u'0' && C.unicode() <= u'9';
}

QString ClassNameOf(const QObject* AObject)
{
    return QString::fromLatin1(AObject->metaObject()->className());
}

} // namespace

// Tokenizing runs here, so a lexical error is thrown from the constructor, before the root is
// touched.
TReader::TReader(const QString& AText, TComponent* ARoot, TResolver AResolver)
    : TFiler(ARoot)
    , FResolver(std::move(AResolver))
{
    Tokenize(AText);
}

void TReader::Tokenize(const QString& AText)
{
    // A CR LF pair, a lone CR and a lone LF each count as one line break. The End token takes the
    // last line number, so errors at the end of the text still name a line.
    int line = 1;
    qsizetype i = 0;
    const qsizetype n = AText.size();
    const auto fail = [&](const QString& AMessage) { throw EReadError(line, AMessage); };
    while (i < n) {
        const QChar c = AText.at(i);
        if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < n && AText.at(i + 1) == u'\n')
                ++i;
            ++i;
            ++line;
        } else if (c == u' ' || c == u'\t') {
            ++i;
        } else if (IsIdentStart(c)) {
            // Class names may be qualified: "ns::TName".
            const qsizetype start = i;
            for (;;) {
                while (i < n && (IsIdentStart(AText.at(i)) || IsDigit(AText.at(i))))
                    ++i;
                // "ns::TName" becomes one Ident token. A name must follow "::", so in "a::" the
                // tokenizer stops after "a" and each colon becomes a Symbol.
                if (i + 2 < n && AText.at(i) == u':' && AText.at(i + 1) == u':' && IsIdentStart(AText.at(i + 2)))
                    i += 2;
                else
                    break;
            }
            FTokens.append(TToken{TToken::Ident, AText.mid(start, i - start), line});
        } else if (IsDigit(c) || (c == u'-' && i + 1 < n && IsDigit(AText.at(i + 1)))) {
            const qsizetype start = i++;
            while (i < n && IsDigit(AText.at(i)))
                ++i;
            FTokens.append(TToken{TToken::Integer, AText.mid(start, i - start), line});
        } else if (c == u'\'' || c == u'#') {
            // 'quoted' parts and #<code> characters, adjacent: 'a'#13#10'b'.
            QString value;
            // Adjacent parts join into one String token: 'a'#13#10'b' yields a, CR, LF, b. A
            // doubled quote inside quotes is one quote, so 'it''s' yields it's. A quoted part
            // cannot span a line break.
            while (i < n && (AText.at(i) == u'\'' || AText.at(i) == u'#')) {
                if (AText.at(i) == u'\'') {
                    ++i;
                    for (;;) {
                        if (i >= n || AText.at(i) == u'\n' || AText.at(i) == u'\r')
                            fail(QStringLiteral("Unterminated string"));
                        if (AText.at(i) == u'\'') {
                            if (i + 1 < n && AText.at(i + 1) == u'\'') {
                                value += u'\'';
                                i += 2;
                                continue;
                            }
                            ++i;
                            break;
                        }
                        value += AText.at(i++);
                    }
                } else {
                    const qsizetype start = ++i;
                    while (i < n && IsDigit(AText.at(i)))
                        ++i;
                    bool ok = false;
                    // A bare "#" parses an empty digit string, which fails the conversion and
                    // gives the error. Codes above 0xFFFF are refused because each one must fit in
                    // a single UTF-16 code unit.
                    const uint code = AText.mid(start, i - start).toUInt(&ok, 10);
                    if (!ok || code > 0xFFFF)
                        fail(QStringLiteral("Character code expected after \"#\" (0 to 65535)"));
                    value += QChar(char16_t(code));
                }
            }
            FTokens.append(TToken{TToken::String, value, line});
        } else if (QStringView(u"=:<>()").contains(c)) {
            FTokens.append(TToken{TToken::Symbol, QString(c), line});
            ++i;
        } else {
            // Printable ASCII is quoted in the message. Any other character is given by its code
            // point in hexadecimal.
            fail(c.isPrint() && c.unicode() < 0x80
                     ? QStringLiteral("Unexpected character \"%1\"").arg(c)
                     : QStringLiteral("Unexpected character U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper());
        }
    }
    FTokens.append(TToken{TToken::End, QString(), line});
}

// Next stops at End, so reading past the end keeps returning the End token. The reference stays
// valid because FTokens is not changed after tokenizing.
const TReader::TToken& TReader::Next()
{
    const TToken& token = FTokens.at(FPos);
    if (token.Kind != TToken::End)
        ++FPos;
    return token;
}

// A string's content is not shown in messages, only that a string was found.
QString TReader::Describe(const TToken& AToken)
{
    switch (AToken.Kind) {
    case TToken::End:
        return QStringLiteral("the end of the text");
    case TToken::String:
        return QStringLiteral("a string");
    default:
        return u'"' + AToken.Text + u'"';
    }
}

void TReader::Error(const TToken& AToken, const QString& AMessage) const
{
    throw EReadError(AToken.Line, AMessage);
}

// Structural words and values such as "True" and "nil" match in any letter case. Property names,
// by contrast, are compared exactly.
bool TReader::IsWord(const TToken& AToken, const char* AWord)
{
    return AToken.Kind == TToken::Ident && AToken.Text.compare(QLatin1String(AWord), Qt::CaseInsensitive) == 0;
}

// The words that structure the text; never a value.
bool TReader::IsKeyword(const TToken& AToken)
{
    return IsWord(AToken, "object") || IsWord(AToken, "item") || IsWord(AToken, "end");
}

void TReader::ExpectSymbol(char16_t ASymbol)
{
    const TToken& token = Next();
    // Symbol tokens are one character long, so comparing the first character compares the whole
    // symbol.
    if (token.Kind != TToken::Symbol || token.Text.at(0) != ASymbol)
        Error(token, QStringLiteral("\"%1\" expected but %2 found").arg(QChar(ASymbol), Describe(token)));
}

void TReader::ExpectWord(const char* AWord)
{
    const TToken& token = Next();
    if (!IsWord(token, AWord))
        Error(token, QStringLiteral("\"%1\" expected but %2 found").arg(QLatin1String(AWord), Describe(token)));
}

void TReader::ReadRoot()
{
    TComponent* root = Root();
    // The root carries csLoading and csReading while it is read. The Restore destructor puts the
    // saved state back both on return and when any error is thrown.
    const TComponentState saved = root->ComponentState();
    root->SetComponentState(saved | csLoading | csReading);
    struct Restore {
        TComponent* Root;
        TComponentState State;
        ~Restore() { Root->SetComponentState(State); }
    } restore{root, saved};

    // The first pass writes nothing and adds or clears no items, so a form error in any part of
    // the text leaves the root as it was. The second pass starts again from the first token with
    // the nesting depth reset.
    FApplying = false;
    FPos = 0;
    FDepth = 0;
    ReadObject();
    FApplying = true;
    FPos = 0;
    FDepth = 0;
    ReadObject();
    // Only errors from applying single properties are held back until here. Errors raised outside
    // ReadProperty in the second pass propagate at once.
    if (FFirstError)
        std::rethrow_exception(FFirstError);
}

void TReader::ReadObject()
{
    TComponent* root = Root();
    ExpectWord("object");
    const TToken first = Next();
    if (first.Kind != TToken::Ident)
        Error(first, QStringLiteral("Object name or class name expected but %1 found").arg(Describe(first)));
    QString name;
    TToken className = first;
    // The text is either "object Name: TClass" or "object TClass". Only the form with a colon
    // carries an object name.
    if (Peek().Kind == TToken::Symbol && Peek().Text == u":") {
        Next();
        name = first.Text;
        className = Next();
        if (className.Kind != TToken::Ident)
            Error(className, QStringLiteral("Class name expected but %1 found").arg(Describe(className)));
        // Only class names may be qualified; a name the writer refuses must not be read either.
        if (!TWriter::IsIdent(name))
            Error(first, QStringLiteral("\"%1\" is no object name").arg(name));
    }
    bool classMatches = false;
    // The class name is compared exactly, qualified form included, against the root's class and
    // each of its ancestors. So a text written for a base class also reads into a derived root.
    for (const QMetaObject* meta = root->metaObject(); meta && !classMatches; meta = meta->superClass())
        classMatches = className.Text == QLatin1String(meta->className());
    if (!classMatches)
        Error(className, QStringLiteral("The text describes a %1, which cannot be read into a %2")
                             .arg(className.Text, ClassNameOf(root)));
    if (FApplying && !name.isEmpty())
        root->setObjectName(name);

    ReadProperties(root, true);
    ExpectWord("end");
    // Any token after the closing "end" is refused, so two concatenated objects do not read as
    // one.
    if (Peek().Kind != TToken::End)
        Error(Peek(), QStringLiteral("Text after the end of the object"));
}

// AObject is null while the first pass reads an item, whose class only the item can tell (its
// values are checked for their form alone), and in the second pass for an item that could not
// be added.
void TReader::ReadProperties(QObject* AObject, bool AIsRoot)
{
    // The QPointer becomes null if a setter deletes the object. The rest of its properties are
    // then skipped, not applied to a dangling pointer.
    const QPointer<QObject> object = AObject;
    for (;;) {
        const TToken& token = Peek();
        if (IsWord(token, "end"))
            return;
        if (IsWord(token, "object"))
            Error(token, QStringLiteral("Nested objects are not supported"));
        if (token.Kind != TToken::Ident)
            Error(token, QStringLiteral("Property name expected but %1 found").arg(Describe(token)));
        const TToken name = Next();
        ExpectSymbol(u'=');
        // The key is the index of the value's first token. If a value occupies tokens 12 to 14,
        // the first pass stores 12 -> 15, and in the second pass FPos jumps to 15 whether
        // ReadProperty finished, failed or never ran.
        const qsizetype valueStart = FPos;
        if (!FApplying) {
            if (AObject)
                ReadProperty(AObject, name, AIsRoot, -1);
            else
                SkipValue();
            FValueEnds.insert(valueStart, FPos);
            continue;
        }
        // The first pass saw this value whole; whatever happens to it now, reading goes on
        // after it. An item that a setter's handler deleted gets no more properties.
        const qsizetype valueEnd = FValueEnds.value(valueStart, valueStart);
        if (object) {
            try {
                ReadProperty(object, name, AIsRoot, valueEnd);
            } catch (...) {
                if (!FFirstError)
                    FFirstError = std::current_exception();
            }
        }
        FPos = valueEnd;
    }
}

void TReader::ReadProperty(QObject* AObject, const TToken& AName, bool AIsRoot, qsizetype AValueEnd)
{
    // Streamed property names are compared as Latin-1 bytes, case-sensitively.
    const QByteArray latin = AName.Text.toLatin1();
    for (const QMetaProperty& property : TStreamedProperty::StreamedProperties(AObject->metaObject())) {
        if (latin == property.name()) {
            ReadValue(AObject, property, AName);
            return;
        }
    }
    // Only the root can have defined properties. DefineProperties is asked for every name that is
    // not a streamed property, and DefineProperty notes only the first matching name that has a
    // read procedure.
    if (AIsRoot) {
        FPropName = AName.Text;
        FDefinedFound = false;
        FDefinedRead = nullptr;
        Root()->DefineProperties(*this);
        FPropName.clear();
        const TReaderProc read = std::move(FDefinedRead);
        FDefinedRead = nullptr;
        if (FDefinedFound) {
            // The first pass skips the value by its form alone, because the read procedure may
            // change state. The second pass runs the procedure and requires it to consume exactly
            // the tokens the first pass skipped.
            if (!FApplying) {
                SkipValue();
                return;
            }
            read(*this);
            if (FPos != AValueEnd)
                Error(AName, QStringLiteral("The value of \"%1\" was not read as it is written").arg(AName.Text));
            return;
        }
    }
    Error(AName, QStringLiteral("Unknown property \"%1\" of %2").arg(AName.Text, ClassNameOf(AObject)));
}

// Only noted here: the value is read once DefineProperties is done, in ReadProperty.
void TReader::DefineProperty(const QString& AName, TReaderProc AReadData, TWriterProc, bool)
{
    if (FPropName.isEmpty() || FDefinedFound || AName != FPropName || !AReadData)
        return;
    FDefinedFound = true;
    FDefinedRead = std::move(AReadData);
}

void TReader::ReadValue(QObject* AObject, const QMetaProperty& AProperty, const TToken& AName)
{
    using TKind = TStreamedProperty::TKind;
    const TKind kind = TStreamedProperty::KindOf(AProperty);
    QVariant value;
    switch (kind) {
    case TKind::String:
        value = ReadString();
        break;
    case TKind::Boolean:
        value = ReadBoolean();
        break;
    case TKind::Signed:
    case TKind::Unsigned: {
        const TToken& token = Next();
        if (token.Kind != TToken::Integer)
            Error(token, QStringLiteral("Integer expected but %1 found").arg(Describe(token)));
        // The limits come from the property type's size. For a 16-bit signed property the range is
        // -32768 to 32767, so "40000" is refused.
        const int bits = AProperty.metaType().sizeOf() * 8;
        bool ok = false;
        if (kind == TKind::Signed) {
            const qint64 number = token.Text.toLongLong(&ok, 10);
            const qint64 max = bits >= 64 ? std::numeric_limits<qint64>::max() : (qint64(1) << (bits - 1)) - 1;
            ok = ok && number <= max && number >= -max - 1;
            value = QVariant::fromValue(number);
        } else {
            // For an unsigned property, "-1" never reaches the conversion: ok stays false and the
            // value is reported as out of range.
            const quint64 number = token.Text.startsWith(u'-') ? 0 : token.Text.toULongLong(&ok, 10);
            const quint64 max = bits >= 64 ? std::numeric_limits<quint64>::max() : (quint64(1) << bits) - 1;
            ok = ok && number <= max;
            value = QVariant::fromValue(number);
        }
        if (!ok)
            Error(token, QStringLiteral("Integer %1 out of range for %2").arg(token.Text, QString::fromLatin1(AProperty.name())));
        // After the range check, the 64-bit number is converted to the property's own integer
        // type.
        value.convert(AProperty.metaType());
        break;
    }
    case TKind::StringList: {
        QStringList list;
        ReadListBegin();
        while (!EndOfList())
            list.append(ReadString());
        ReadListEnd();
        value = list;
        break;
    }
    case TKind::Reference: {
        QObject* target = nullptr;
        const TToken& token = Next();
        // "nil" writes a null reference. Any other value must be a name that TWriter accepts as a
        // component name.
        if (token.Kind != TToken::Ident || !(IsWord(token, "nil") || TWriter::IsComponentName(token.Text)))
            Error(token, QStringLiteral("Component name expected but %1 found").arg(Describe(token)));
        if (!IsWord(token, "nil"))
            target = Resolve(token, AProperty);
        // The variant is built from the property's own pointer type, so that write accepts it.
        value = QVariant(AProperty.metaType(), &target);
        break;
    }
    case TKind::Collection:
        // A collection is filled through its items; the property itself is never written.
        ReadCollection(AObject, AProperty, AName);
        return;
    case TKind::Unsupported:
        Error(AName, QStringLiteral("Property \"%1\" has a type that cannot be read").arg(AName.Text));
    }
    if (FApplying && !AProperty.write(AObject, value))
        Error(AName, QStringLiteral("Cannot set property \"%1\" of %2").arg(AName.Text, ClassNameOf(AObject)));
}

// Each item is added and gets its properties in the order read, so that whatever setting a
// property does (opening a file, say) happens before the next item and the next property.
void TReader::ReadCollection(QObject* AObject, const QMetaProperty& AProperty, const TToken& AName)
{
    // The QPointer lets a collection that is deleted while its items are read receive no further
    // items. Their properties are then only skipped.
    const QPointer<TCollection> collection = qobject_cast<TCollection*>(TStreamedProperty::ObjectOf(AProperty.read(AObject)));
    if (!collection)
        Error(AName, QStringLiteral("Property \"%1\" of %2 holds no collection").arg(AName.Text, ClassNameOf(AObject)));
    ExpectSymbol(u'<');
    // Only the applying pass empties the collection. The first pass leaves the existing items in
    // place.
    if (FApplying)
        collection->Clear();
    while (IsWord(Peek(), "item")) {
        Next();
        // In the first pass the item values are checked by their form alone, since no item exists
        // yet.
        ReadProperties(FApplying && collection ? collection->AddItem() : nullptr, false);
        ExpectWord("end");
    }
    ExpectSymbol(u'>');
}

// Any value of the text form: a string, an integer, a name, a list of values, a collection.
// Lists and collections nest, each level a call deeper: the depth is limited, so that hostile
// text cannot exhaust the stack.
void TReader::SkipValue()
{
    const TToken& token = Peek();
    // The depth limit is checked only where a list or collection opens. FDepth rises with each
    // nested value and the guard lowers it again on return or throw.
    if (token.Kind == TToken::Symbol && (token.Text == u"(" || token.Text == u"<") && FDepth >= KMaxNesting)
        Error(token, QStringLiteral("Values nested more than %1 levels deep").arg(KMaxNesting));
    ++FDepth;
    const auto leave = qScopeGuard([this] { --FDepth; });
    switch (token.Kind) {
    case TToken::String:
    case TToken::Integer:
        Next();
        return;
    case TToken::Ident:
        // A keyword here falls through to "Value expected", for example when a property's value is
        // missing before "end".
        if (IsKeyword(token))
            break;
        if (!TWriter::IsIdent(token.Text))
            Error(token, QStringLiteral("\"%1\" is no value").arg(token.Text));
        Next();
        return;
    case TToken::Symbol:
        if (token.Text == u"(") {
            Next();
            while (!EndOfList()) {
                const TToken& item = Peek();
                // An End token or a keyword inside a list is reported as a missing ")", which
                // points at the unclosed list.
                if (item.Kind == TToken::End || IsKeyword(item))
                    Error(item, QStringLiteral("\")\" expected but %1 found").arg(Describe(item)));
                SkipValue();
            }
            Next();
            return;
        }
        if (token.Text == u"<") {
            Next();
            while (IsWord(Peek(), "item")) {
                Next();
                ReadProperties(nullptr, false);
                ExpectWord("end");
            }
            ExpectSymbol(u'>');
            return;
        }
        break;
    case TToken::End:
        break;
    }
    Error(token, QStringLiteral("Value expected but %1 found").arg(Describe(token)));
}

// Without a resolver a name is looked up among the components that share the root's owner,
// the way components placed together on one form refer to each other.
QObject* TReader::Resolve(const TToken& AName, const QMetaProperty& AProperty)
{
    QObject* target = nullptr;
    // A resolver, when given, alone decides. Without a resolver and without an owner, every name
    // is unknown.
    if (FResolver) {
        target = FResolver(AName.Text);
    } else if (QObject* owner = Root()->parent()) {
        for (QObject* child : owner->children()) {
            if (child->objectName() == AName.Text) {
                target = child;
                break;
            }
        }
    }
    if (!target)
        Error(AName, QStringLiteral("Unknown component \"%1\"").arg(AName.Text));
    // The type is checked only when the property's type has a meta-object. A TBar given to a
    // property expecting a TFoo is then refused by name.
    const QMetaObject* wanted = AProperty.metaType().metaObject();
    if (wanted && !target->metaObject()->inherits(wanted))
        Error(AName, QStringLiteral("\"%1\" is a %2, not a %3")
                         .arg(AName.Text, ClassNameOf(target), QString::fromLatin1(wanted->className())));
    return target;
}

bool TReader::EndOfList() const
{
    // EndOfList only looks ahead; the ")" is consumed by ReadListEnd or by the caller's Next.
    return Peek().Kind == TToken::Symbol && Peek().Text == u")";
}

void TReader::ReadListBegin()
{
    ExpectSymbol(u'(');
}

void TReader::ReadListEnd()
{
    ExpectSymbol(u')');
}

QString TReader::ReadString()
{
    const TToken& token = Next();
    if (token.Kind != TToken::String)
        Error(token, QStringLiteral("String expected but %1 found").arg(Describe(token)));
    return token.Text;
}

bool TReader::ReadBoolean()
{
    const TToken& token = Next();
    if (IsWord(token, "True"))
        return true;
    if (IsWord(token, "False"))
        return false;
    // Error always throws, so no value is returned after it.
    Error(token, QStringLiteral("True or False expected but %1 found").arg(Describe(token)));
}

qint64 TReader::ReadInteger()
{
    const TToken& token = Next();
    bool ok = false;
    // ReadInteger accepts the whole qint64 range. A longer number such as "99999999999999999999"
    // fails the conversion and is reported as out of range, not as a non-integer.
    const qint64 value = token.Kind == TToken::Integer ? token.Text.toLongLong(&ok, 10) : 0;
    if (!ok)
        Error(token, token.Kind == TToken::Integer ? QStringLiteral("Integer %1 out of range").arg(token.Text)
                                                   : QStringLiteral("Integer expected but %1 found").arg(Describe(token)));
    return value;
}

QString TReader::ReadIdent()
{
    const TToken& token = Next();
    if (token.Kind != TToken::Ident)
        Error(token, QStringLiteral("Name expected but %1 found").arg(Describe(token)));
    return token.Text;
}
