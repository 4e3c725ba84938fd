// The active dictionaries streamed with the checker as "ActiveDicts": a list of full ids, written
// after the checker's properties, so that on reading the package files are open before it is
// applied.

#include "SpellChecker/TQORDictionaries.h"

#include "SpellChecker/TQORDictionary.h"
#include "platform/TFiler.h"
#include "platform/TReader.h"
#include "platform/TWriter.h"

#include <algorithm>

namespace {

const QString KActiveDictsName = QStringLiteral("ActiveDicts");

} // namespace

void TQORDictionaries::DefineProperties(TFiler& AFiler)
{
    const bool anyActive = std::any_of(FAll.cbegin(), FAll.cend(), [](const TQORDictionary* D) { return D->Active(); });
    AFiler.DefineProperty(KActiveDictsName,
                          [this](TReader& R) { ReadActive(R); },
                          [this](TWriter& W) { WriteActive(W); },
                          anyActive);
}

void TQORDictionaries::ReadActive(TReader& AReader)
{
    QStringList ids;
    AReader.ReadListBegin();
    while (!AReader.EndOfList())
        ids.append(AReader.ReadString());
    ActivateIds(ids);
    AReader.ReadListEnd();
}

void TQORDictionaries::WriteActive(TWriter& AWriter)
{
    AWriter.WriteListBegin();
    for (const TQORDictionary* dict : std::as_const(FAll))
        if (dict->Active())
            AWriter.WriteString(dict->FullId());
    AWriter.WriteListEnd();
}
