#include "HyphenHandle.h"

#include "HyphenInputCheck.h"
#include "InputValidation.h"

#include <hyphen.h>

#include <QChar>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace qorhunspell {

namespace {

// Hyphen trusts the positions in its patterns and reads and writes a little before and after
// the word and its arrays when they are off (the input checks refuse the patterns known to do
// so); every buffer we hand it has this many spare zeroed slots on each side.
constexpr size_t kSpare = 4;

// Calls visit(codePoint) for each character of text.
template <typename Visit>
void forEachCodePoint(std::u16string_view text, Visit visit)
{
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1])) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        visit(c);
    }
}

template <typename Text>
void appendCodePoint(Text& out, char32_t c)
{
    if (QChar::requiresSurrogates(c)) {
        out.push_back(QChar::highSurrogate(c));
        out.push_back(QChar::lowSurrogate(c));
    } else {
        out.push_back(char16_t(c));
    }
}

// Whether Hyphen can apply a state's replacement: it does at an odd digit inside the replaced
// region.
bool canApplyReplacement(const HyphenState& state)
{
    if (!state.repl || !state.match)
        return false;
    const int last = state.replindex + state.replcut;
    for (int k = 0; state.match[k] && k <= last; ++k) {
        if (k >= state.replindex && (state.match[k] & 1))
            return true;
    }
    return false;
}

// Hyphen hyphenates each part of a compound again with the compound level's own patterns, and a
// replacement at a compound break hands it a part that ends in the same break: it recurses until
// the stack runs out. Such breaks stay, as standard ones; replacements inside the parts (the
// patterns after NEXTLEVEL, or all patterns of a file without it) keep working. Of those,
// patterns that can never apply their replacement become standard ones too: Hyphen would still
// use their region wherever they match, and for another pattern's replacement at the same place.
void dropReplacementsThatNeverApply(HyphenDict* dict)
{
    if (!dict->nextlevel)
        return;
    for (int i = 0; i < dict->num_states; ++i) {
        std::free(dict->states[i].repl);
        dict->states[i].repl = nullptr;
    }
    HyphenDict* parts = dict->nextlevel;
    for (int i = 0; i < parts->num_states; ++i) {
        if (!canApplyReplacement(parts->states[i])) {
            std::free(parts->states[i].repl);
            parts->states[i].repl = nullptr;
        }
    }
}

} // namespace

void HyphenHandle::DictDeleter::operator()(_HyphenDict* dict) const
{
    hnj_hyphen_free(dict);
}

HyphenHandle::HyphenHandle(_HyphenDict* dict, Charset charset)
    : m_dict(dict)
    , m_charset(std::move(charset))
{
}

HyphenHandle::~HyphenHandle() = default;

std::unique_ptr<HyphenHandle> HyphenHandle::create(std::string_view patterns)
{
    if (!looksLikePatternData(patterns))
        return nullptr;
    // Hyphen drops the last byte of a NOHYPHEN line as its line end, whatever that byte is.
    std::string withLineEnd;
    if (!patterns.ends_with('\n')) {
        withLineEnd.reserve(patterns.size() + 1);
        withLineEnd.append(patterns).push_back('\n');
        patterns = withLineEnd;
    }
    if (!isSafeForHyphen(patterns))
        return nullptr;
    return load(patterns);
}

std::unique_ptr<HyphenHandle> HyphenHandle::load(std::string_view patterns)
{
    std::optional<Charset> charset = Charset::fromName(firstLine(patterns));
    if (!charset)
        return nullptr;
    // A stream opened for reading never writes to its buffer.
    FILE* stream = fmemopen(const_cast<char*>(patterns.data()), patterns.size(), "r");
    if (!stream)
        return nullptr;
    std::unique_ptr<_HyphenDict, DictDeleter> dict(hnj_hyphen_load_file(stream));
    std::fclose(stream);

    // Hyphen counts in characters only for the exact name "UTF-8"; any other spelling of it
    // would leave its points in bytes.
    if (!dict || bool(dict->utf8) != charset->isUtf8())
        return nullptr;
    dropReplacementsThatNeverApply(dict.get());
    return std::unique_ptr<HyphenHandle>(new HyphenHandle(dict.release(), std::move(*charset)));
}

int HyphenHandle::pointAfter(size_t character) const
{
    const char digit = m_hyphens[kSpare + character];
    return digit >= '0' && digit <= '9' ? digit - '0' : 0;
}

THyphen* HyphenHandle::sharedEmpty()
{
    // Callers only read the record, but its type lets them write; reset it on every use, in a
    // record of the calling thread's own, since handles are used in several threads at once.
    thread_local char16_t emptyWord[1];
    thread_local int32_t noPoints[1];
    thread_local THyphen record;
    emptyWord[0] = u'\0';
    noPoints[0] = 0;
    record = THyphen{emptyWord, noPoints, nullptr, nullptr, nullptr};
    return &record;
}

THyphen* HyphenHandle::hyphenate(std::u16string_view word)
{
    m_replacements.clear();
    m_repText.clear();
    const bool hyphenated = splitWord(word) && !word.empty() && runHyphen();
    if (!hyphenated)
        m_hyphens.assign(kSpare + m_charStart.size() + kSpare, '0');

    buildPoints(word);
    buildHyphWord(word);
    buildReplacementData(word);
    m_result.HyphWord = m_hyphWord.data();
    m_result.HyphPoints = m_points.data();
    const bool nonStandard = !m_replacements.empty();
    m_result.RepData = nonStandard ? m_repData.data() : nullptr;
    m_result.PosData = nonStandard ? m_posData.data() : nullptr;
    m_result.CutData = nonStandard ? m_cutData.data() : nullptr;
    return &m_result;
}

// Patterns are written in lower case; lower-casing by character keeps the count of characters,
// so Hyphen's positions stay the positions of the original word.
bool HyphenHandle::splitWord(std::u16string_view word)
{
    m_charStart.clear();
    m_lower.clear();
    bool wellFormed = true;
    for (size_t i = 0; i < word.size();) {
        m_charStart.push_back(uint32_t(i));
        char32_t c = word[i];
        size_t length = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < word.size() && QChar::isLowSurrogate(word[i + 1])) {
            c = QChar::surrogateToUcs4(word[i], word[i + 1]);
            length = 2;
        } else if (QChar::isSurrogate(c)) {
            wellFormed = false;
        }
        appendCodePoint(m_lower, QChar::toLower(c));
        i += length;
    }
    m_charStart.push_back(uint32_t(word.size()));
    return wellFormed;
}

bool HyphenHandle::runHyphen()
{
    if (!m_charset.encode(m_lower, m_encoded))
        return false;
    m_bytes.assign(kSpare + m_encoded.size() + kSpare, '\0');
    char* begin = m_bytes.data() + kSpare;
    std::memcpy(begin, m_encoded.data(), m_encoded.size());
    const int size = int(m_encoded.size());

    // Hyphen writes a point for every byte and up to five more: the dots around the word and
    // its terminating zero.
    const size_t slots = size_t(size) + 2 * kSpare;
    m_hyphens.assign(kSpare + size_t(size) + 5 + kSpare, '0');
    m_rep.assign(slots, nullptr);
    m_pos.assign(slots, 0);
    m_cut.assign(slots, 0);
    // Arrays given to Hyphen are used as they are; it allocates only the replacement strings.
    char** rep = m_rep.data() + kSpare;
    int* pos = m_pos.data() + kSpare;
    int* cut = m_cut.data() + kSpare;
    hnj_hyphen_hyphenate2(m_dict.get(), begin, size, m_hyphens.data() + kSpare, nullptr, &rep, &pos, &cut);

    // From here on Hyphen's arrays count characters: for UTF-8 it has folded its byte positions
    // into character positions, and in an 8-bit set a byte is a character.
    const size_t chars = m_charStart.size() - 1;
    for (size_t c = 0; c < chars; ++c) {
        if (!rep[c] || !(pointAfter(c) & 1))
            continue;
        const long before = pos[c];
        const long count = cut[c];
        const long first = long(c) + 1 - before;
        if (before < 0 || first < 0 || count < 0 || first + count > long(chars) || first + count < long(c) + 1)
            continue;
        const std::string_view bytes(rep[c]);
        m_replacements.push_back({c, size_t(first), size_t(count), m_repText.size()});
        m_repText.resize(m_repText.size() + bytes.size() + 2);
        char16_t* textEnd = m_charset.decode(bytes, m_repText.data() + m_replacements.back().textOffset);
        *textEnd++ = u'\0';
        m_repText.resize(size_t(textEnd - m_repText.data()));
    }
    for (char*& text : m_rep)
        std::free(std::exchange(text, nullptr));
    return true;
}

// One point per UTF-16 unit: a character's point sits on its last unit, the unit after which the
// break would go.
void HyphenHandle::buildPoints(std::u16string_view word)
{
    m_points.assign(word.size() + 1, 0);
    for (size_t c = 0; c + 1 < m_charStart.size(); ++c)
        m_points[m_charStart[c + 1] - 1] = pointAfter(c);
}

void HyphenHandle::buildHyphWord(std::u16string_view word)
{
    const size_t chars = m_charStart.size() - 1;
    m_hyphWord.clear();
    m_outputStart.assign(chars + 1, 0);
    auto replacement = m_replacements.cbegin();
    size_t replacedUpTo = 0;
    for (size_t c = 0; c < chars; ++c) {
        m_outputStart[c] = m_hyphWord.size();
        m_hyphWord.insert(m_hyphWord.end(), word.begin() + m_charStart[c], word.begin() + m_charStart[c + 1]);
        while (replacement != m_replacements.cend() && replacement->breakChar < c)
            ++replacement;
        if (c + 1 == chars || !(pointAfter(c) & 1))
            continue;
        if (replacement == m_replacements.cend() || replacement->breakChar != c || replacement->firstChar < replacedUpTo) {
            m_hyphWord.push_back(u'=');
            continue;
        }
        // A non-standard break shows its replacement ("Schiffahrt" -> "Schiff=fahrt"), which
        // takes the place of the characters it replaces, including breaks already written there.
        const size_t first = replacement->firstChar;
        const size_t end = first + replacement->charCount;
        m_hyphWord.resize(first <= c ? m_outputStart[first] : m_hyphWord.size());
        appendReplacement(std::u16string_view(m_repText.data() + replacement->textOffset),
                          word.substr(m_charStart[first], m_charStart[end] - m_charStart[first]));
        replacedUpTo = end;
        c = end - 1;
    }
    m_hyphWord.push_back(u'\0');
}

// Patterns are lower case; the replacement takes the letter case of what it replaces: upper case
// when all of that is upper case, a capital first letter when that starts with one.
void HyphenHandle::appendReplacement(std::u16string_view replacement, std::u16string_view replaced)
{
    bool hasUpper = false;
    bool hasLower = false;
    bool startsUpper = false;
    bool atStart = true;
    forEachCodePoint(replaced, [&](char32_t c) {
        hasUpper |= QChar::isUpper(c);
        hasLower |= QChar::isLower(c);
        startsUpper |= atStart && QChar::isUpper(c);
        atStart = false;
    });
    const bool allUpper = hasUpper && !hasLower;
    atStart = true;
    forEachCodePoint(replacement, [&](char32_t c) {
        appendCodePoint(m_hyphWord, (allUpper || (atStart && startsUpper)) ? QChar::toUpper(c) : c);
        atStart = false;
    });
}

void HyphenHandle::buildReplacementData(std::u16string_view word)
{
    if (m_replacements.empty())
        return;
    m_repData.assign(word.size(), nullptr);
    m_posData.assign(word.size(), 0);
    m_cutData.assign(word.size(), 0);
    for (const Replacement& r : m_replacements) {
        const size_t unit = m_charStart[r.breakChar + 1] - 1;
        m_repData[unit] = m_repText.data() + r.textOffset;
        m_posData[unit] = int32_t(m_charStart[r.breakChar + 1] - m_charStart[r.firstChar]);
        m_cutData[unit] = int32_t(m_charStart[r.firstChar + r.charCount] - m_charStart[r.firstChar]);
    }
}

} // namespace qorhunspell
