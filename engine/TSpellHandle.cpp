#include "TSpellHandle.h"

#include "InputValidation.h"
#include "TMemoryFile.h"

#include <hunspell/hunspell.hxx>

#include <QString>

#include <algorithm>
#include <mutex>

namespace QorHunspell {

namespace {

// Status of the add operations for a word that never reached Hunspell; Hunspell itself
// answers 1 when the example word of add_with_affix is unknown.
constexpr int KNotAdded = 1;

std::mutex& HunspellLifetimeMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

void TSpellHandle::TLockedDelete::operator()(Hunspell* AHunspell) const
{
    const std::lock_guard<std::mutex> lock(HunspellLifetimeMutex());
    delete AHunspell;
}

TSpellHandle::TSpellHandle(THunspellPtr AHunspell, TCharset ACharset)
    : FHunspell(std::move(AHunspell))
    , FCharset(std::move(ACharset))
{
}

TSpellHandle::~TSpellHandle() = default;

std::unique_ptr<TSpellHandle> TSpellHandle::Create(std::string_view AAffix, std::string_view AWords,
                                                   std::u16string_view AKey)
{
    const std::optional<std::string> affixBytes = AffixForHunspell(AAffix, AWords);
    if (!affixBytes)
        return nullptr;

    // Hunspell reads only from paths. The anonymous files live until it has read them; the key
    // matters to Hunspell only for hzip-compressed data.
    std::optional<TMemoryFile> affixFile = TMemoryFile::Create("qorhunspell-aff", *affixBytes);
    std::optional<TMemoryFile> wordFile = TMemoryFile::Create("qorhunspell-dic", AWords);
    if (!affixFile || !wordFile)
        return nullptr;
    const QByteArray keyBytes = QStringView(AKey.data(), qsizetype(AKey.size())).toUtf8();
    THunspellPtr hunspell;
    {
        const std::lock_guard<std::mutex> lock(HunspellLifetimeMutex());
        hunspell.reset(new Hunspell(affixFile->Path().c_str(), wordFile->Path().c_str(),
                                    keyBytes.isEmpty() ? nullptr : keyBytes.constData()));
    }

    // An 8-bit dictionary whose charset name Hunspell does not know is read as ISO8859-1 by
    // Hunspell; where iconv knows the name the words still convert as the dictionary means them.
    std::optional<TCharset> charset;
    if (!hunspell->get_csconv())
        charset = TCharset::Utf8();
    else
        charset = TCharset::FromName(hunspell->get_dict_encoding());
    if (!charset || charset->IsUtf8() != !hunspell->get_csconv())
        charset = TCharset::Latin1();
    return std::unique_ptr<TSpellHandle>(new TSpellHandle(std::move(hunspell), std::move(*charset)));
}

const std::string* TSpellHandle::Encode(std::u16string_view AWord, std::string& ABuffer)
{
    return FCharset.Encode(AWord, ABuffer) ? &ABuffer : nullptr;
}

bool TSpellHandle::Spell(std::u16string_view AWord)
{
    const std::string* bytes = Encode(AWord, FWord);
    return bytes && FHunspell->spell(*bytes);
}

char16_t** TSpellHandle::Suggest(std::u16string_view AWord)
{
    // Hunspell suggests in 16-bit characters. For a word beyond them its n-gram search switches
    // the handle to one-byte mode for the call, where a dictionary with PHONE rules makes it
    // upper-case through a table a UTF-8 dictionary does not have.
    if (FCharset.IsUtf8() && std::any_of(AWord.begin(), AWord.end(), [](char16_t AUnit) { return QChar::isHighSurrogate(AUnit); }))
        return FList.Clear();
    const std::string* bytes = Encode(AWord, FWord);
    return bytes ? FList.Assign(FHunspell->suggest(*bytes), FCharset) : FList.Clear();
}

char16_t** TSpellHandle::Analyze(std::u16string_view AWord)
{
    const std::string* bytes = Encode(AWord, FWord);
    return bytes ? FList.Assign(FHunspell->analyze(*bytes), FCharset) : FList.Clear();
}

char16_t** TSpellHandle::Stem(std::u16string_view AWord)
{
    const std::string* bytes = Encode(AWord, FWord);
    return bytes ? FList.Assign(FHunspell->stem(*bytes), FCharset) : FList.Clear();
}

char16_t** TSpellHandle::Generate(std::u16string_view AWord, std::u16string_view AExample)
{
    const std::string* bytes = Encode(AWord, FWord);
    const std::string* exampleBytes = Encode(AExample, FExample);
    if (!bytes || !exampleBytes)
        return FList.Clear();
    return FList.Assign(FHunspell->generate(*bytes, *exampleBytes), FCharset);
}

int TSpellHandle::Add(std::u16string_view AWord)
{
    const std::string* bytes = Encode(AWord, FWord);
    return bytes ? FHunspell->add(*bytes) : KNotAdded;
}

int TSpellHandle::AddWithAffix(std::u16string_view AWord, std::u16string_view AExample)
{
    const std::string* bytes = Encode(AWord, FWord);
    const std::string* exampleBytes = Encode(AExample, FExample);
    if (!bytes || !exampleBytes)
        return KNotAdded;
    return FHunspell->add_with_affix(*bytes, *exampleBytes);
}

} // namespace QorHunspell
