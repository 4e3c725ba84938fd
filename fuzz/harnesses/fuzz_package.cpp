// The package reader and everything it hands on: bytes become a package file of a checker, its
// description, manifest and registry are read, every dictionary it declares is opened through
// the engine, and the checker's word services run over them.
//
// Input: a package's bytes (a zip archive), or, when it holds "@@ <entry name>" markers, the
// archive's entries, which the harness packs itself (stored, with correct checksums), so that
// mutations reach the XML and the dictionary data instead of failing the archive's checks.

#include "FuzzChecker.h"
#include "FuzzParts.h"
#include "SpellChecker/TQORDictionary.h"
#include "SpellChecker/TQORSpellChecker.h"
#include "ZipWriter.h"
#include "platform/Exception.h"

#include <cstddef>
#include <cstdint>

namespace {

const QStringList Words = {QStringLiteral("hello"), QStringLiteral("helo"), QStringLiteral("Hyphenation"),
                           QStringLiteral("Straße")};

QByteArray PackageBytes(const uint8_t* AData, size_t ASize)
{
    const FuzzParts input(AData, ASize);
    if (!input.HasMarkers())
        return QByteArray(reinterpret_cast<const char*>(AData), qsizetype(ASize));
    QList<QPair<QString, QByteArray>> entries;
    for (const FuzzParts::TPart& part : input.Parts())
        if (!part.Name.isEmpty())
            entries.append({QString::fromUtf8(part.Name), part.Data});
    return QorPack::MakeZip(entries, QorPack::TZipMethod::Store);
}

// Every service of the checker, each of which may raise for a dictionary it cannot use.
void UseDictionaries(TQORSpellChecker& AChecker)
{
    for (const QString& word : Words) {
        try {
            AChecker.Spell(word);
            AChecker.Analyze(word);
            AChecker.Stem(word);
            AChecker.Hyphenate(word);
        } catch (const Exception&) {
        }
    }
    try {
        AChecker.Suggest(Words.at(1));
    } catch (const Exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    QByteArray package;
    try {
        package = PackageBytes(AData, ASize);
    } catch (const Exception&) {
        return 0; // entries the writer cannot pack (an empty name, say)
    }

    TQORSpellChecker checker;
    FuzzChecker::ServeFromMemory(checker, [&](const QString&) { return package; });
    TQORDictFile* file = checker.Files()->Add();
    file->SetFileName(QStringLiteral("fuzz.oxt"));
    try {
        file->SetActive(true);
    } catch (const Exception&) {
        FuzzExpect(!file->Active(), "a package that fails to open stays closed");
        return 0;
    }
    for (TQORDictionary* dict : checker.Dictionaries()) {
        try {
            dict->SetActive(true);
        } catch (const Exception&) {
        }
    }
    UseDictionaries(checker);
    file->SetActive(false);
    FuzzExpect(checker.Dictionaries().isEmpty(), "a closed package leaves no dictionaries");
    return 0;
}
