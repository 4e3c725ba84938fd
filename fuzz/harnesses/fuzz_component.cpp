// The component stream: text in the component form is read into a checker, whose package files
// come from memory ("a.oxt" and "b.oxt" are packages, other names are not). What the checker
// then writes must read into a fresh checker without an error and write again unchanged.
//
// Input: the component text, as TComponentWriter writes it.

#include "FuzzChecker.h"
#include "FuzzParts.h"
#include "SpellChecker/TQORSpellChecker.h"
#include "platform/Exception.h"
#include "platform/TComponentReader.h"
#include "platform/TComponentWriter.h"
#include "platform/TWriter.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    using namespace FuzzChecker;

    // What was read before an error stays set: that state too must write and read back.
    TQORSpellChecker first;
    ServeFromMemory(first, StandardFile);
    QBuffer stream;
    stream.setData(reinterpret_cast<const char*>(AData), qsizetype(ASize));
    stream.open(QIODevice::ReadOnly);
    try {
        TComponentReader::Read(stream, &first);
    } catch (const Exception&) {
    }
    QString written;
    try {
        written = TComponentWriter::WriteToString(&first);
    } catch (const EWriteError&) {
        return 0; // a state the form has no notation for is refused, not written wrongly
    }

    TQORSpellChecker second;
    ServeFromMemory(second, StandardFile);
    try {
        TComponentReader::ReadFromString(written, &second);
    } catch (const Exception& e) {
        FuzzExpect(false, qPrintable(QStringLiteral("written text reads back, but: ") + e.Message()));
    }
    FuzzExpect(TComponentWriter::WriteToString(&second) == written, "read text writes again unchanged");
    FuzzExpect(FileStates(second) == FileStates(first), "the package files come back");
    FuzzExpect(ActiveIds(second) == ActiveIds(first), "the active dictionaries come back");
    return 0;
}
