/*
 * Selects the dictionaries that -d items name: ChooseDictionaries tests every dictionary against
 * every item through Matches, which tries the exact name and package id before comparing
 * normalized locale tags.
 */
#include "DictionaryChoice.h"
#include "TCliOptions.h"

#include "SpellChecker/TQORDictFile.h"
#include "SpellChecker/TQORDictionary.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// Cuts at the first '.' or '@', turns '_' into '-' and lowercases, so "en_US.UTF-8" becomes
// "en-us".
QString NormalizedTag(QString ATag)
{
    const qsizetype suffix = ATag.indexOf(QRegularExpression(QStringLiteral("[.@]")));
    if (suffix >= 0)
        ATag.truncate(suffix);
    return ATag.replace(QLatin1Char('_'), QLatin1Char('-')).toLower();
}

bool Matches(const TQORDictionary* ADict, const QString& AItem)
{
    if (ADict->Name() == AItem || ADict->Source()->FileId() == AItem)
        return true;
    const QString wanted = NormalizedTag(AItem);
    if (wanted.isEmpty())
        return false;
    const bool bareLanguage = !wanted.contains(QLatin1Char('-'));
    for (const TQORDictLocale& locale : ADict->Locales()) {
        const QString tag = NormalizedTag(locale.Tag);
        // For a bare "en", the tag "en-gb" matches through its first section.
        if (tag == wanted || (bareLanguage && tag.section(QLatin1Char('-'), 0, 0) == wanted))
            return true;
    }
    return false;
}

}

QList<TQORDictionary*> ChooseDictionaries(const QList<TQORDictionary*>& ADicts, const QStringList& AItems)
{
    QList<TQORDictionary*> chosen;
    QSet<QString> used;
    for (TQORDictionary* dict : ADicts) {
        bool named = false;
        for (const QString& item : AItems) {
            if (Matches(dict, item)) {
                named = true;
                used.insert(item);
            }
        }
        if (named)
            chosen.append(dict);
    }
    // Items are checked only after every dictionary has been tested, so a dictionary named by
    // several items appears once, and the first unmatched item in AItems order is the one
    // reported.
    for (const QString& item : AItems)
        if (!used.contains(item))
            throw ECliError{QStringLiteral("-d: no dictionary matches \"%1\" (qorspell list shows them)").arg(item)};
    return chosen;
}
