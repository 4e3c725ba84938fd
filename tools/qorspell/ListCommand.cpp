/*
 * Prints each opened package that holds at least one chosen dictionary: its file name, id, display
 * name, version and publisher when present, then each chosen dictionary of it with its kind, its
 * name, a refusal mark and one line per locale. The packages and the choice come from
 * LoadPackages, which activates the chosen dictionaries only when the engine is supported.
 */
#include "Commands.h"
#include "PackageSet.h"

#include "Hunspell/TQORNHunspell.h"
#include "SpellChecker/TQORDictFile.h"
#include "SpellChecker/TQORDictionary.h"
#include "SpellChecker/TQORSpellChecker.h"

namespace {
// A kind that the switch does not name is printed as "kind N", with N its integer value, so the
// listing never stops on an unknown kind.
QString KindName(TQORDictKind AKind)
{
    switch (AKind) {
    case TQORDictKind::dkSpell:
        return QStringLiteral("spelling");
    case TQORDictKind::dkHyph:
        return QStringLiteral("hyphenation");
    }
    return QStringLiteral("kind %1").arg(int(AKind));
}
}

int RunList(const TCliOptions& AOptions, QTextStream& AOut)
{
    TQORSpellChecker checker;
    // Without the engine the packages are still listed, only nothing can be refused.
    const QList<TQORDictionary*> chosen =
        LoadPackages(checker, AOptions, TQORNHunspell::IsSupported() ? TActivation::All : TActivation::None);
    // Walks the files in the checker's own order, which is the order in which LoadPackages added
    // them.
    for (int i = 0; i < checker.Files()->Count(); ++i) {
        const TQORDictFile* file = checker.Files()->Items(i);
        // Keeps the chosen dictionaries of this file in their chosen order; the scan runs once per
        // file, so the work grows as files times chosen dictionaries.
        QList<const TQORDictionary*> dicts;
        for (const TQORDictionary* dict : chosen)
            if (dict->Source() == file)
                dicts.append(dict);
        // With -d, the packages that hold none of the chosen dictionaries are left out.
        if (dicts.isEmpty())
            continue;
        AOut << file->FileName() << '\n'
             << "  id: " << file->FileId() << '\n'
             << "  name: " << file->DisplayName() << '\n';
        if (!file->Version().isEmpty())
            AOut << "  version: " << file->Version() << '\n';
        if (!file->Publisher().isEmpty())
            AOut << "  publisher: " << file->Publisher() << '\n';
        for (const TQORDictionary* dict : dicts) {
            AOut << "  " << KindName(dict->Kind()) << " dictionary " << dict->Name();
            // Only an activated dictionary can be marked, so the mark appears only when
            // LoadPackages activated the dictionaries.
            if (IsRefused(dict))
                AOut << " (refused)";
            AOut << '\n';
            for (const TQORDictLocale& locale : dict->Locales()) {
                AOut << "    " << locale.Tag;
                if (!locale.DisplayName.isEmpty())
                    AOut << "  " << locale.DisplayName;
                AOut << '\n';
            }
        }
    }
    // Returns 0 even when dictionaries are refused; load errors leave as exceptions before
    // anything is printed.
    return 0;
}
