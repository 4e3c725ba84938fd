/*
 * Finds the package files to open, opens them in a checker and activates the chosen dictionaries
 * as far as the TActivation asks. PackagePaths takes the --package list as given, or else every
 * *.oxt of --dir or of the default folder. LoadPackages opens the packages one at a time, narrows
 * the dictionaries to the -d choice, and then opens the chosen ones. IsRefused tells apart an
 * activated dictionary that got no engine handle.
 */
#include "PackageSet.h"
#include "DictionaryChoice.h"

#include "SpellChecker/TQORDictFile.h"
#include "SpellChecker/TQORDictionary.h"
#include "SpellChecker/TQORSpellChecker.h"
#include "SpellUtils/TQORSpellDemoUtils.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Explicit packages win and are not checked here; a folder that is missing or holds no .oxt is an
// error rather than an empty list, so no command runs without packages.
QStringList PackagePaths(const TCliOptions& AOptions)
{
    if (!AOptions.Packages.isEmpty())
        return AOptions.Packages;
    const QString folder = AOptions.Dir.isEmpty() ? TQORSpellDemoUtils::DefaultDictsFolder() : AOptions.Dir;
    if (!QFileInfo(folder).isDir())
        throw ECliError{QStringLiteral("%1: no such folder").arg(folder)};
    const QDir dir(folder);
    QStringList paths;
    // Only files matching *.oxt, taken from that folder alone and sorted by name, so the load
    // order is the same on every run.
    for (const QString& name : dir.entryList({QStringLiteral("*.oxt")}, QDir::Files, QDir::Name))
        paths.append(dir.filePath(name));
    if (paths.isEmpty())
        throw ECliError{QStringLiteral("%1: no dictionary packages (*.oxt) in this folder").arg(folder)};
    return paths;
}

} // namespace

bool IsRefused(const TQORDictionary* ADict)
{
    return ADict->Active() && ADict->Handle() == nullptr
           && !ADict->SpellChecker()->ComponentState().testFlag(csDesigning);
}

QList<TQORDictionary*> LoadPackages(TQORSpellChecker& AChecker, const TCliOptions& AOptions, TActivation AActivation)
{
    // Each package is added and opened before the next one, so an exception from Open or from the
    // check below belongs to this path, and the later packages stay unopened.
    for (const QString& path : PackagePaths(AOptions)) {
        TQORDictFile* file = AChecker.Files()->Add();
        file->SetFileName(path);
        file->Open();
        const QList<TQORDictionary*> dicts = AChecker.Dictionaries();
        // Compares every dictionary's Source with the new file; a package that opens but adds no
        // dictionary stops the whole load.
        if (std::none_of(dicts.cbegin(), dicts.cend(), [file](const TQORDictionary* ADict) { return ADict->Source() == file; }))
            throw ECliError{QStringLiteral("%1: the package declares no dictionaries").arg(path)};
    }
    // Without -d every dictionary of every package is chosen.
    const QList<TQORDictionary*> chosen = AOptions.Dictionaries.isEmpty()
                                              ? AChecker.Dictionaries()
                                              : ChooseDictionaries(AChecker.Dictionaries(), AOptions.Dictionaries);
    if (AActivation == TActivation::None)
        return chosen;
    // SpellingUsable does the same refusal check as AllUsable but skips every dictionary that is
    // not a spelling one; All opens the dictionaries without checking them.
    const bool spellingOnly = AActivation == TActivation::SpellingUsable;
    const bool usable = AActivation == TActivation::AllUsable || spellingOnly;
    for (TQORDictionary* dict : chosen) {
        if (spellingOnly && dict->Kind() != TQORDictKind::dkSpell)
            continue;
        dict->Open();
        // Its words would all read as misspelled.
        if (usable && IsRefused(dict))
            throw ECliError{QStringLiteral("%1: dictionary \"%2\" was refused by the engine").arg(dict->Source()->FileName(), dict->Name())};
    }
    return chosen;
}
