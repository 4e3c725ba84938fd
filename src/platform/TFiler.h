#pragma once

#include "qorspell_export.h"

#include <QString>
#include <functional>

class TComponent;
class TReader;
class TWriter;

// What a component's DefineProperties sees while it is written or read: a way to stream values
// that are not properties, each under a name of its own, after the properties.
class QORSPELL_EXPORT TFiler
{
public:
    using TReaderProc = std::function<void(TReader&)>;
    using TWriterProc = std::function<void(TWriter&)>;

    virtual ~TFiler();

    TFiler(const TFiler&) = delete;
    TFiler& operator=(const TFiler&) = delete;

    // Writing: when AHasData, writes AName and then whatever AWriteData writes, which must be
    // exactly one value. Reading: when the property being read is AName, AReadData reads its
    // value.
    virtual void DefineProperty(const QString& AName, TReaderProc AReadData, TWriterProc AWriteData, bool AHasData) = 0;

    // The component being written or read.
    TComponent* Root() const { return FRoot; }

protected:
    explicit TFiler(TComponent* ARoot);

private:
    TComponent* FRoot;
};
