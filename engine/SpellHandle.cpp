#include "SpellHandle.h"

#include "InputValidation.h"
#include "MemoryFile.h"

#include <hunspell/hunspell.hxx>

#include <QString>

#include <algorithm>
#include <mutex>

namespace qorhunspell {

namespace {

// Status of the add operations for a word that never reached Hunspell; Hunspell itself
// answers 1 when the example word of add_with_affix is unknown.
constexpr int kNotAdded = 1;

std::mutex& hunspellLifetimeMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

void SpellHandle::LockedDelete::operator()(Hunspell* hunspell) const
{
    const std::lock_guard<std::mutex> lock(hunspellLifetimeMutex());
    delete hunspell;
}

SpellHandle::SpellHandle(HunspellPtr hunspell, Charset charset)
    : m_hunspell(std::move(hunspell))
    , m_charset(std::move(charset))
{
}

SpellHandle::~SpellHandle() = default;

std::unique_ptr<SpellHandle> SpellHandle::create(std::string_view affix, std::string_view words,
                                                 std::u16string_view key)
{
    const std::optional<std::string> affixBytes = affixForHunspell(affix, words);
    if (!affixBytes)
        return nullptr;

    // Hunspell reads only from paths. The anonymous files live until it has read them; the key
    // matters to Hunspell only for hzip-compressed data.
    std::optional<MemoryFile> affixFile = MemoryFile::create("qorhunspell-aff", *affixBytes);
    std::optional<MemoryFile> wordFile = MemoryFile::create("qorhunspell-dic", words);
    if (!affixFile || !wordFile)
        return nullptr;
    const QByteArray keyBytes = QStringView(key.data(), qsizetype(key.size())).toUtf8();
    HunspellPtr hunspell;
    {
        const std::lock_guard<std::mutex> lock(hunspellLifetimeMutex());
        hunspell.reset(new Hunspell(affixFile->path().c_str(), wordFile->path().c_str(),
                                    keyBytes.isEmpty() ? nullptr : keyBytes.constData()));
    }

    // An 8-bit dictionary whose charset name Hunspell does not know is read as ISO8859-1 by
    // Hunspell; where iconv knows the name the words still convert as the dictionary means them.
    std::optional<Charset> charset;
    if (!hunspell->get_csconv())
        charset = Charset::utf8();
    else
        charset = Charset::fromName(hunspell->get_dict_encoding());
    if (!charset || charset->isUtf8() != !hunspell->get_csconv())
        charset = Charset::latin1();
    return std::unique_ptr<SpellHandle>(new SpellHandle(std::move(hunspell), std::move(*charset)));
}

const std::string* SpellHandle::encode(std::u16string_view word, std::string& buffer)
{
    return m_charset.encode(word, buffer) ? &buffer : nullptr;
}

bool SpellHandle::spell(std::u16string_view word)
{
    const std::string* bytes = encode(word, m_word);
    return bytes && m_hunspell->spell(*bytes);
}

char16_t** SpellHandle::suggest(std::u16string_view word)
{
    // Hunspell suggests in 16-bit characters. For a word beyond them its n-gram search switches
    // the handle to one-byte mode for the call, where a dictionary with PHONE rules makes it
    // upper-case through a table a UTF-8 dictionary does not have.
    if (m_charset.isUtf8() && std::any_of(word.begin(), word.end(), [](char16_t u) { return QChar::isHighSurrogate(u); }))
        return m_list.clear();
    const std::string* bytes = encode(word, m_word);
    return bytes ? m_list.assign(m_hunspell->suggest(*bytes), m_charset) : m_list.clear();
}

char16_t** SpellHandle::analyze(std::u16string_view word)
{
    const std::string* bytes = encode(word, m_word);
    return bytes ? m_list.assign(m_hunspell->analyze(*bytes), m_charset) : m_list.clear();
}

char16_t** SpellHandle::stem(std::u16string_view word)
{
    const std::string* bytes = encode(word, m_word);
    return bytes ? m_list.assign(m_hunspell->stem(*bytes), m_charset) : m_list.clear();
}

char16_t** SpellHandle::generate(std::u16string_view word, std::u16string_view example)
{
    const std::string* bytes = encode(word, m_word);
    const std::string* exampleBytes = encode(example, m_example);
    if (!bytes || !exampleBytes)
        return m_list.clear();
    return m_list.assign(m_hunspell->generate(*bytes, *exampleBytes), m_charset);
}

int SpellHandle::add(std::u16string_view word)
{
    const std::string* bytes = encode(word, m_word);
    return bytes ? m_hunspell->add(*bytes) : kNotAdded;
}

int SpellHandle::addWithAffix(std::u16string_view word, std::u16string_view example)
{
    const std::string* bytes = encode(word, m_word);
    const std::string* exampleBytes = encode(example, m_example);
    if (!bytes || !exampleBytes)
        return kNotAdded;
    return m_hunspell->add_with_affix(*bytes, *exampleBytes);
}

} // namespace qorhunspell
