#include "PackageSet.h"

#include "SpellChecker/TQORDictFile.h"
#include "SpellChecker/TQORDictionary.h"
#include "SpellChecker/TQORSpellChecker.h"
#include "SpellUtils/TQORSpellDemoUtils.h"
#include "platform/Exception.h"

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

}

void LoadPackages(TQORSpellChecker& AChecker, const CliOptions& AOptions, bool AActivate)
{
    for (const QString& path : PackagePaths(AOptions)) {
        TQORDictFile* file = AChecker.Files()->Add();
        file->SetFileName(path);
        try {
            file->Open();
        } catch (const Exception& e) {
            throw CliError{QStringLiteral("%1: %2").arg(path, e.Message())};
        }
        QList<TQORDictionary*> dicts;
        for (TQORDictionary* dict : AChecker.Dictionaries())
            if (dict->Source() == file)
                dicts.append(dict);
        if (dicts.isEmpty())
            throw CliError{QStringLiteral("%1: the package declares no dictionaries").arg(path)};
        if (!AActivate)
            continue;
        for (TQORDictionary* dict : dicts) {
            try {
                dict->Open();
            } catch (const Exception& e) {
                throw CliError{QStringLiteral("%1: dictionary \"%2\": %3").arg(path, dict->Name(), e.Message())};
            }
        }
    }
}
