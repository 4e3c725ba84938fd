// The configuration stream: a stored configuration is loaded into a checker, whose package files
// come from memory ("a.oxt" and "b.oxt" are packages, other names are not). What the checker
// then saves must load into a fresh checker without an error and come back from a further round
// trip unchanged; when the input named each file once, already the first round trip must keep
// the files, their states and the active dictionaries.
//
// Input: the configuration text, as SaveConfig writes it.

#include "FuzzChecker.h"
#include "FuzzParts.h"
#include "SpellChecker/TQORSpellChecker.h"
#include "platform/Exception.h"

#include <QBuffer>
#include <QSet>

#include <cstddef>
#include <cstdint>

namespace {

bool LoadConfig(TQORSpellChecker& AChecker, const QByteArray& AText)
{
    QBuffer stream;
    stream.setData(AText);
    stream.open(QIODevice::ReadOnly);
    try {
        AChecker.LoadConfig(stream, true);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

QByteArray SaveConfig(TQORSpellChecker& AChecker)
{
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    AChecker.SaveConfig(stream, true);
    return stream.data();
}

bool FileNamesUnique(const TQORSpellChecker& AChecker)
{
    QSet<QString> names;
    for (int i = 0; i < AChecker.Files()->Count(); ++i)
        names.insert(AChecker.Files()->Items(i)->FileName());
    return names.size() == AChecker.Files()->Count();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    using namespace FuzzChecker;
    const QByteArray text(reinterpret_cast<const char*>(AData), qsizetype(ASize));

    // A load that fails half-way still leaves a state, which must be one that can be saved.
    TQORSpellChecker first;
    ServeFromMemory(first, StandardFile);
    LoadConfig(first, text);
    const QByteArray saved = SaveConfig(first);

    TQORSpellChecker second;
    ServeFromMemory(second, StandardFile);
    FuzzExpect(LoadConfig(second, saved), "a saved configuration loads without an error");
    const QByteArray savedAgain = SaveConfig(second);
    // Files named twice are merged into one on saving, so only from here on must a round trip
    // change nothing, whatever the input held.
    TQORSpellChecker third;
    ServeFromMemory(third, StandardFile);
    FuzzExpect(LoadConfig(third, savedAgain), "a saved configuration loads without an error");
    FuzzExpect(SaveConfig(third) == savedAgain, "a loaded configuration saves as it was loaded");
    FuzzExpect(FileStates(third) == FileStates(second), "the package files come back");
    FuzzExpect(ActiveIds(third) == ActiveIds(second), "the active dictionaries come back");
    if (FileNamesUnique(first)) {
        FuzzExpect(savedAgain == saved, "a loaded configuration saves as it was loaded");
        FuzzExpect(FileStates(second) == FileStates(first), "the package files come back");
        FuzzExpect(ActiveIds(second) == ActiveIds(first), "the active dictionaries come back");
    }
    return 0;
}
