#pragma once

#include "platform/Exception.h"
#include "platform/TFiler.h"
#include "qorspell_export.h"

#include <QString>

class QMetaProperty;
class QObject;

// A component that cannot be written: a property of a type the text form has no notation for,
// a reference to an object without a name, a defined property that wrote no single value.
class QORSPELL_EXPORT EWriteError : public Exception { using Exception::Exception; };

// Writes one component in the text form (see TComponentWriter) and is the filer that the
// component's DefineProperties writes its extra values with.
class QORSPELL_EXPORT TWriter : public TFiler
{
public:
    explicit TWriter(TComponent* ARoot);

    // The root component as a whole text, header to "end".
    QString WriteRoot();

    void DefineProperty(const QString& AName, TReaderProc AReadData, TWriterProc AWriteData, bool AHasData) override;

    void WriteListBegin();
    void WriteListEnd();
    void WriteString(const QString& AValue);
    void WriteBoolean(bool AValue);
    void WriteInteger(qint64 AValue);
    // A name: a reference to another component.
    void WriteIdent(const QString& AIdent);

    // A string as the text form spells it: printable ASCII in single quotes with the quote
    // doubled, every other UTF-16 unit as #<decimal>; so the text is plain ASCII and any string
    // reads back unchanged.
    static QString QuoteString(const QString& AValue);
    static bool IsIdent(const QString& AText);
    // A name that a reference can be written as: an identifier that reads back as no keyword
    // ("nil", "end", "item", "object", in any case).
    static bool IsComponentName(const QString& AText);

private:
    void WriteProperties(QObject* AObject);
    void WriteProperty(QObject* AObject, const QMetaProperty& AProperty);
    void BeginProperty(const QString& AName);
    void EndProperty(const QString& AName);
    void WriteValue(const QString& AToken);
    QString Indent(int AExtra = 0) const;

    QString FText;
    int FIndent = 0;      // of the property lines being written
    int FListDepth = 0;
    int FValueCount = 0;  // values written outside lists for the current property
};
