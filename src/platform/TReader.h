#pragma once

#include "platform/Exception.h"
#include "platform/TFiler.h"
#include "qorspell_export.h"

#include <QHash>
#include <QList>
#include <QString>
#include <exception>
#include <functional>

class QMetaProperty;
class QObject;

// Text that is not a well-formed description of the component being read. The message names
// the line, counted from 1, when there is one.
class QORSPELL_EXPORT EReadError : public Exception
{
public:
    explicit EReadError(const QString& AMessage);
    EReadError(int ALine, const QString& AMessage);

    int Line() const { return FLine; }

private:
    int FLine = 0;
};

// Reads one component from the text form (see TComponentReader) into an existing instance, and
// is the filer that the component's DefineProperties reads its extra values with.
//
// The text is read twice. The first pass checks all of it and changes nothing: its form, the
// class, the object name, the root's properties with their values, the references, the names
// of the defined values, and that the items and the defined values are well-formed values. Only
// then does the second pass set the properties, in the order read. What fails there (a setter
// that raises, an item property that the item does not have, a defined value that its reader
// refuses) does not stop it: the property is left out, the rest is read, and the first such
// error is raised at the end.
class QORSPELL_EXPORT TReader : public TFiler
{
public:
    // Finds the component that a reference names; null when there is none.
    using TResolver = std::function<QObject*(const QString& AName)>;

    TReader(const QString& AText, TComponent* ARoot, TResolver AResolver = {});

    void ReadRoot();

    void DefineProperty(const QString& AName, TReaderProc AReadData, TWriterProc AWriteData, bool AHasData) override;

    bool EndOfList() const;
    void ReadListBegin();
    void ReadListEnd();
    QString ReadString();
    bool ReadBoolean();
    qint64 ReadInteger();
    QString ReadIdent();

private:
    struct TToken
    {
        enum TKind { Ident, String, Integer, Symbol, End } Kind;
        QString Text;
        int Line;
    };

    void Tokenize(const QString& AText);
    const TToken& Peek() const { return FTokens.at(FPos); }
    const TToken& Next();
    [[noreturn]] void Error(const TToken& AToken, const QString& AMessage) const;
    static bool IsWord(const TToken& AToken, const char* AWord);
    static bool IsKeyword(const TToken& AToken);
    void ExpectSymbol(char16_t ASymbol);
    void ExpectWord(const char* AWord);
    static QString Describe(const TToken& AToken);

    void ReadObject();
    void ReadProperties(QObject* AObject, bool AIsRoot);
    void ReadProperty(QObject* AObject, const TToken& AName, bool AIsRoot, qsizetype AValueEnd);
    void ReadValue(QObject* AObject, const QMetaProperty& AProperty, const TToken& AName);
    void ReadCollection(QObject* AObject, const QMetaProperty& AProperty, const TToken& AName);
    void SkipValue();
    QObject* Resolve(const TToken& AName, const QMetaProperty& AProperty);

    static constexpr int KMaxNesting = 32;

    QList<TToken> FTokens;
    qsizetype FPos = 0;
    int FDepth = 0;             // of the lists and collections SkipValue is inside
    bool FApplying = false;     // the second pass: properties are set
    QHash<qsizetype, qsizetype> FValueEnds; // where each value begins -> where it ends
    std::exception_ptr FFirstError;
    QString FPropName;          // the property that DefineProperties is asked to read
    bool FDefinedFound = false; // DefineProperties named it, with a reader
    TReaderProc FDefinedRead;
    TResolver FResolver;
};
