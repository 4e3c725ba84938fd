#include "PackageSet.h"

#include "SpellChecker/TQORDictFile.h"
#include "SpellChecker/TQORDictionary.h"
#include "SpellChecker/TQORSpellChecker.h"
#include "SpellUtils/TQORSpellDemoUtils.h"

#include <QDir>
#include <QFileInfo>

namespace {

QStringList PackagePaths(const CliOptions& AOptions)
{
    if (!AOptions.packages.isEmpty())
        return AOptions.packages;
    const QString folder = AOptions.dir.isEmpty() ? TQORSpellDemoUtils::DefaultDictsFolder() : AOptions.dir;
    if (!QFileInfo(folder).isDir())
        throw CliError{QStringLiteral("%1: no such folder").arg(folder)};
    const QDir dir(folder);
    QStringList paths;
    for (const QString& name : dir.entryList({QStringLiteral("*.oxt")}, QDir::Files, QDir::Name))
        paths.append(dir.filePath(name));
    if (paths.isEmpty())
        throw CliError{QStringLiteral("%1: no dictionary packages (*.oxt) in this folder").arg(folder)};
    return paths;
}

} // namespace

bool IsRefused(const TQORDictionary* ADict)
{
    return ADict->Active() && ADict->Handle() == nullptr
           && !ADict->SpellChecker()->ComponentState().testFlag(csDesigning);
}

void LoadPackages(TQORSpellChecker& AChecker, const CliOptions& AOptions, TActivation AActivation)
{
    for (const QString& path : PackagePaths(AOptions)) {
        TQORDictFile* file = AChecker.Files()->Add();
        file->SetFileName(path);
        file->Open();
        QList<TQORDictionary*> dicts;
        for (TQORDictionary* dict : AChecker.Dictionaries())
            if (dict->Source() == file)
                dicts.append(dict);
        if (dicts.isEmpty())
            throw CliError{QStringLiteral("%1: the package declares no dictionaries").arg(path)};
        if (AActivation == TActivation::None)
            continue;
        for (TQORDictionary* dict : dicts) {
            dict->Open();
            // Its words would all read as misspelled.
            if (AActivation == TActivation::AllUsable && IsRefused(dict))
                throw CliError{QStringLiteral("%1: dictionary \"%2\" was refused by the engine").arg(path, dict->Name())};
        }
    }
}
