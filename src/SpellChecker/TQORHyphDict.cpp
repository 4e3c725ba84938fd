/*
 * Reads a hyphenation dictionary's pattern entry from its package archive and makes an engine
 * handle from those bytes, kept as long as the handle lives.
 */
#include "SpellChecker/TQORHyphDict.h"

#include "Hunspell/TQORNHunspell.h"
#include "SpellChecker/TQORDictFile.h"
#include "SpellChecker/TQORDictLocations.h"
#include "SpellChecker/TQORSpellChecker.h"
#include "platform/TZipFile.h"

TQORHyphDict::~TQORHyphDict()
{
    // Closing here, while this class still exists, lets DoClose free the handle.
    Close();
}

QString TQORHyphDict::ParseLocations() const
{
    return StripOriginPrefix(FLocations);
}

void TQORHyphDict::DoOpen()
{
    const QString pattern = ParseLocations();
    FHyph.clear();
    FHyph = FSource->Zip()->Read(pattern);
    TQORNHunspell* engine = SpellChecker()->Hunspell();
    // An empty entry is passed as a null pointer with size zero.
    FHandle = engine->HyphenInit(FHyph.isEmpty() ? nullptr : FHyph.constData(), int32_t(FHyph.size()));
}

void TQORHyphDict::DoClose()
{
    if (!FHandle)
        return;
    SpellChecker()->Hunspell()->HyphenFree(FHandle);
    FHandle = nullptr;
    // Dropped only after the handle made from them is freed.
    FHyph = QByteArray();
}
