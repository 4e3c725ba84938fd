#include "SpellChecker/TQORDictionary.h"

#include "SpellChecker/DictionaryScripts.h"
#include "SpellChecker/TQORDictFile.h"
#include "SpellChecker/TQORDictionaries.h"
#include "SpellChecker/TQORSpellChecker.h"
#include "framework/TQORArrayBuilder.h"
#include "Hunspell/EQORNHunspell.h"
#include "platform/Exception.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

TQORDictionary::TQORDictionary(TQORDictFile* ASource, const TQORDictInfo& AInfo)
    : FSource(ASource)
    , FKind(AInfo.Kind)
    , FFullId(ASource->FileId() + QLatin1String("::") + AInfo.Name)
    , FId(AInfo.Name)
    , FName(AInfo.Name)
    , FLocales(InitLocales(AInfo.Locales))
    , FLocations(AInfo.Locations)
    , FSpellChecker(ASource->SpellChecker())
{
    for (const TQORDictLocale& locale : std::as_const(FLocales))
        for (const QChar::Script script : ScriptsOfLocale(locale.Tag))
            if (!FScripts.contains(script))
                FScripts.append(script);
    std::sort(FScripts.begin(), FScripts.end());
}

// The concrete classes close in their own destructors, while DoClose still reaches them.
TQORDictionary::~TQORDictionary() = default;

bool TQORDictionary::Designing() const
{
    return SpellChecker()->ComponentState().testFlag(csDesigning);
}

void TQORDictionary::Open()
{
    if (FActive)
        return;
    // In design mode a dictionary is only marked active: no engine work at all.
    const bool designing = Designing();
    if (!designing) {
        try {
            DoOpen();
        } catch (Exception& e) {
            FHandle = nullptr;
            FActive = false;
            // The binding's own error concerns no package.
            if (!dynamic_cast<EQORNHunspell*>(&e))
                e.PrefixMessage(FSource->FileName() + QLatin1String(": "));
            throw;
        } catch (...) {
            FHandle = nullptr;
            FActive = false;
            throw;
        }
    }
    // The dictionary stays active, as the user chose it, but serves no word: say which one.
    if (!designing && !FHandle)
        qWarning("Dictionary \"%s\" of package \"%s\" was refused by the engine: its data is not a valid dictionary",
                 qUtf8Printable(FName), qUtf8Printable(FSource->FileName()));
    FActive = true;
    // Last: the notification may close the package and so destroy this dictionary.
    SpellChecker()->DictSet().ActiveChanged(this);
}

void TQORDictionary::Close()
{
    if (!FActive)
        return;
    // A handle obtained before design mode was switched on is still freed, never leaked.
    if (!Designing() || FHandle)
        DoClose();
    FHandle = nullptr;
    FActive = false;
    // Last: the notification may close the package and so destroy this dictionary.
    SpellChecker()->DictSet().ActiveChanged(this);
}

void TQORDictionary::SetActive(bool AValue)
{
    if (AValue == FActive)
        return;
    if (AValue)
        Open();
    else
        Close();
}

QList<TQORDictLocale> TQORDictionary::InitLocales(const QStringList& ATags)
{
    TQORArrayBuilder<TQORDictLocale> locales;
    for (const QString& tag : ATags)
        locales.Add(TQORDictLocale{tag, LocaleDisplayName(tag)});
    return locales.ToArray();
}

QString TQORDictionary::LocaleDisplayName(const QString& ATag)
{
    static const QRegularExpression separators(QStringLiteral("[-_]"));
    static const QRegularExpression territoryCode(QStringLiteral("^([A-Za-z]{2}|[0-9]{3})$"));

    // Named from the codes themselves: QLocale(tag) falls back to a default territory, or to
    // "C", for what it does not know, which would name a locale the tag does not.
    const QStringList parts = ATag.split(separators);
    const QLocale::Language language = QLocale::codeToLanguage(parts.value(0));
    if (language == QLocale::AnyLanguage || language == QLocale::C)
        return QString();
    QString name = QLocale::languageToString(language);
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (!territoryCode.match(parts.at(i)).hasMatch())
            continue;
        const QLocale::Territory territory = QLocale::codeToTerritory(parts.at(i));
        if (territory == QLocale::AnyTerritory)
            return QString();
        name += QLatin1String(" (") + QLocale::territoryToString(territory) + QLatin1Char(')');
        break;
    }
    return name;
}
