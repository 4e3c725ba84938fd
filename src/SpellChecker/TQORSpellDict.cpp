/*
 * Opens a dictionary by reading its affix and word-list entries from the package archive into
 * memory and building a Hunspell handle from them; closing frees the handle before it drops those
 * bytes.
 */
#include "SpellChecker/TQORSpellDict.h"

#include "Hunspell/TQORNHunspell.h"
#include "SpellChecker/DictionaryScripts.h"
#include "SpellChecker/TQORDictFile.h"
#include "SpellChecker/TQORDictLocations.h"
#include "SpellChecker/TQORSpellChecker.h"
#include "platform/TZipFile.h"

TQORSpellDict::~TQORSpellDict()
{
    Close();
}

void TQORSpellDict::ParseLocations(QString& AAffix, QString& ADict) const
{
    // FLocations holds the affix entry, a space, then the word-list entry; with no space the whole
    // text is the word list and the affix stays empty.
    const qsizetype space = FLocations.indexOf(QLatin1Char(' '));
    AAffix = space < 0 ? QString() : StripOriginPrefix(FLocations.left(space));
    ADict = StripOriginPrefix(space < 0 ? FLocations : FLocations.mid(space + 1));
}

void TQORSpellDict::DoOpen()
{
    QString affix;
    QString dict;
    ParseLocations(affix, dict);
    FAffix.clear();
    FAffix = FSource->Zip()->Read(affix);
    FDict.clear();
    FDict = FSource->Zip()->Read(dict);
    TQORNHunspell* engine = SpellChecker()->Hunspell();
    static const char16_t KNoKey[1] = {0};
    FHandle = engine->HunspellInit(FAffix.isEmpty() ? nullptr : FAffix.constData(), int32_t(FAffix.size()),
                                   FDict.isEmpty() ? nullptr : FDict.constData(), int32_t(FDict.size()), KNoKey);
    // Scripts are worked out only when a handle was made, and only if they are not yet known.
    if (FHandle && FScripts.isEmpty())
        FScripts = ScriptsOfWordList(FAffix, FDict);
}

void TQORSpellDict::DoClose()
{
    if (!FHandle)
        return;
    SpellChecker()->Hunspell()->HunspellFree(FHandle);
    FHandle = nullptr;
    FAffix = QByteArray();
    FDict = QByteArray();
}
