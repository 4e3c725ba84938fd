#include "THyphenHandle.h"

#include "HyphenInputCheck.h"
#include "InputValidation.h"

#include <hyphen.h>

#include <QChar>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace QorHunspell {

namespace {

// Hyphen trusts the positions in its patterns and reads and writes a little before and after
// the word and its arrays when they are off (the input checks refuse the patterns known to do
// so); every buffer we hand it has this many spare zeroed slots on each side.
constexpr size_t KSpare = 4;

// Calls visit(codePoint) for each character of text.
template <typename TVisit>
void ForEachCodePoint(std::u16string_view AText, TVisit AVisit)
{
    for (size_t i = 0; i < AText.size(); ++i) {
        char32_t c = AText[i];
        if (QChar::isHighSurrogate(c) && i + 1 < AText.size() && QChar::isLowSurrogate(AText[i + 1])) {
            c = QChar::surrogateToUcs4(AText[i], AText[i + 1]);
            ++i;
        }
        AVisit(c);
    }
}

template <typename TText>
void AppendCodePoint(TText& AOut, char32_t AChar)
{
    if (QChar::requiresSurrogates(AChar)) {
        AOut.push_back(QChar::highSurrogate(AChar));
        AOut.push_back(QChar::lowSurrogate(AChar));
    } else {
        AOut.push_back(char16_t(AChar));
    }
}

// Whether Hyphen can apply a state's replacement: it does at an odd digit inside the replaced
// region.
bool CanApplyReplacement(const HyphenState& AState)
{
    if (!AState.repl || !AState.match)
        return false;
    const int last = AState.replindex + AState.replcut;
    for (int k = 0; AState.match[k] && k <= last; ++k) {
        if (k >= AState.replindex && (AState.match[k] & 1))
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
void DropReplacementsThatNeverApply(HyphenDict* ADict)
{
    if (!ADict->nextlevel)
        return;
    for (int i = 0; i < ADict->num_states; ++i) {
        std::free(ADict->states[i].repl);
        ADict->states[i].repl = nullptr;
    }
    HyphenDict* parts = ADict->nextlevel;
    for (int i = 0; i < parts->num_states; ++i) {
        if (!CanApplyReplacement(parts->states[i])) {
            std::free(parts->states[i].repl);
            parts->states[i].repl = nullptr;
        }
    }
}

} // namespace

void THyphenHandle::TDictDeleter::operator()(_HyphenDict* ADict) const
{
    hnj_hyphen_free(ADict);
}

THyphenHandle::THyphenHandle(_HyphenDict* ADict, TCharset ACharset)
    : FDict(ADict)
    , FCharset(std::move(ACharset))
{
}

THyphenHandle::~THyphenHandle() = default;

std::unique_ptr<THyphenHandle> THyphenHandle::Create(std::string_view APatterns)
{
    if (!LooksLikePatternData(APatterns))
        return nullptr;
    // Hyphen drops the last byte of a NOHYPHEN line as its line end, whatever that byte is.
    std::string withLineEnd;
    if (!APatterns.ends_with('\n')) {
        withLineEnd.reserve(APatterns.size() + 1);
        withLineEnd.append(APatterns).push_back('\n');
        APatterns = withLineEnd;
    }
    if (!IsSafeForHyphen(APatterns))
        return nullptr;
    return Load(APatterns);
}

std::unique_ptr<THyphenHandle> THyphenHandle::Load(std::string_view APatterns)
{
    std::optional<TCharset> charset = TCharset::FromName(FirstLine(APatterns));
    if (!charset)
        return nullptr;
    // A stream opened for reading never writes to its buffer.
    FILE* stream = fmemopen(const_cast<char*>(APatterns.data()), APatterns.size(), "r");
    if (!stream)
        return nullptr;
    std::unique_ptr<_HyphenDict, TDictDeleter> dict(hnj_hyphen_load_file(stream));
    std::fclose(stream);

    // Hyphen counts in characters only for the exact name "UTF-8"; any other spelling of it
    // would leave its points in bytes.
    if (!dict || bool(dict->utf8) != charset->IsUtf8())
        return nullptr;
    DropReplacementsThatNeverApply(dict.get());
    return std::unique_ptr<THyphenHandle>(new THyphenHandle(dict.release(), std::move(*charset)));
}

int THyphenHandle::PointAfter(size_t ACharacter) const
{
    const char digit = FHyphens[KSpare + ACharacter];
    return digit >= '0' && digit <= '9' ? digit - '0' : 0;
}

THyphen* THyphenHandle::SharedEmpty()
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

THyphen* THyphenHandle::Hyphenate(std::u16string_view AWord)
{
    FReplacements.clear();
    FRepText.clear();
    const bool hyphenated = SplitWord(AWord) && !AWord.empty() && RunHyphen();
    if (!hyphenated)
        FHyphens.assign(KSpare + FCharStart.size() + KSpare, '0');

    BuildPoints(AWord);
    BuildHyphWord(AWord);
    BuildReplacementData(AWord);
    FResult.HyphWord = FHyphWord.data();
    FResult.HyphPoints = FPoints.data();
    const bool nonStandard = !FReplacements.empty();
    FResult.RepData = nonStandard ? FRepData.data() : nullptr;
    FResult.PosData = nonStandard ? FPosData.data() : nullptr;
    FResult.CutData = nonStandard ? FCutData.data() : nullptr;
    return &FResult;
}

// Patterns are written in lower case; lower-casing by character keeps the count of characters,
// so Hyphen's positions stay the positions of the original word.
bool THyphenHandle::SplitWord(std::u16string_view AWord)
{
    FCharStart.clear();
    FLower.clear();
    bool wellFormed = true;
    for (size_t i = 0; i < AWord.size();) {
        FCharStart.push_back(uint32_t(i));
        char32_t c = AWord[i];
        size_t length = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < AWord.size() && QChar::isLowSurrogate(AWord[i + 1])) {
            c = QChar::surrogateToUcs4(AWord[i], AWord[i + 1]);
            length = 2;
        } else if (QChar::isSurrogate(c)) {
            wellFormed = false;
        }
        AppendCodePoint(FLower, QChar::toLower(c));
        i += length;
    }
    FCharStart.push_back(uint32_t(AWord.size()));
    return wellFormed;
}

bool THyphenHandle::RunHyphen()
{
    if (!FCharset.Encode(FLower, FEncoded))
        return false;
    FBytes.assign(KSpare + FEncoded.size() + KSpare, '\0');
    char* begin = FBytes.data() + KSpare;
    std::memcpy(begin, FEncoded.data(), FEncoded.size());
    const int size = int(FEncoded.size());

    // Hyphen writes a point for every byte and up to five more: the dots around the word and
    // its terminating zero.
    const size_t slots = size_t(size) + 2 * KSpare;
    FHyphens.assign(KSpare + size_t(size) + 5 + KSpare, '0');
    FRep.assign(slots, nullptr);
    FPos.assign(slots, 0);
    FCut.assign(slots, 0);
    // Arrays given to Hyphen are used as they are; it allocates only the replacement strings.
    char** rep = FRep.data() + KSpare;
    int* pos = FPos.data() + KSpare;
    int* cut = FCut.data() + KSpare;
    hnj_hyphen_hyphenate2(FDict.get(), begin, size, FHyphens.data() + KSpare, nullptr, &rep, &pos, &cut);

    // From here on Hyphen's arrays count characters: for UTF-8 it has folded its byte positions
    // into character positions, and in an 8-bit set a byte is a character.
    const size_t chars = FCharStart.size() - 1;
    for (size_t c = 0; c < chars; ++c) {
        if (!rep[c] || !(PointAfter(c) & 1))
            continue;
        const long before = pos[c];
        const long count = cut[c];
        const long first = long(c) + 1 - before;
        if (before < 0 || first < 0 || count < 0 || first + count > long(chars) || first + count < long(c) + 1)
            continue;
        const std::string_view bytes(rep[c]);
        FReplacements.push_back({c, size_t(first), size_t(count), FRepText.size()});
        FRepText.resize(FRepText.size() + bytes.size() + 2);
        char16_t* textEnd = FCharset.Decode(bytes, FRepText.data() + FReplacements.back().TextOffset);
        *textEnd++ = u'\0';
        FRepText.resize(size_t(textEnd - FRepText.data()));
    }
    for (char*& text : FRep)
        std::free(std::exchange(text, nullptr));
    return true;
}

// One point per UTF-16 unit: a character's point sits on its last unit, the unit after which the
// break would go.
void THyphenHandle::BuildPoints(std::u16string_view AWord)
{
    FPoints.assign(AWord.size() + 1, 0);
    for (size_t c = 0; c + 1 < FCharStart.size(); ++c)
        FPoints[FCharStart[c + 1] - 1] = PointAfter(c);
}

void THyphenHandle::BuildHyphWord(std::u16string_view AWord)
{
    const size_t chars = FCharStart.size() - 1;
    FHyphWord.clear();
    FOutputStart.assign(chars + 1, 0);
    auto replacement = FReplacements.cbegin();
    size_t replacedUpTo = 0;
    for (size_t c = 0; c < chars; ++c) {
        FOutputStart[c] = FHyphWord.size();
        FHyphWord.insert(FHyphWord.end(), AWord.begin() + FCharStart[c], AWord.begin() + FCharStart[c + 1]);
        while (replacement != FReplacements.cend() && replacement->BreakChar < c)
            ++replacement;
        if (c + 1 == chars || !(PointAfter(c) & 1))
            continue;
        if (replacement == FReplacements.cend() || replacement->BreakChar != c || replacement->FirstChar < replacedUpTo) {
            FHyphWord.push_back(u'=');
            continue;
        }
        // A non-standard break shows its replacement ("Schiffahrt" -> "Schiff=fahrt"), which
        // takes the place of the characters it replaces, including breaks already written there.
        const size_t first = replacement->FirstChar;
        const size_t end = first + replacement->CharCount;
        FHyphWord.resize(first <= c ? FOutputStart[first] : FHyphWord.size());
        AppendReplacement(std::u16string_view(FRepText.data() + replacement->TextOffset),
                          AWord.substr(FCharStart[first], FCharStart[end] - FCharStart[first]));
        replacedUpTo = end;
        c = end - 1;
    }
    FHyphWord.push_back(u'\0');
}

// Patterns are lower case; the replacement takes the letter case of what it replaces: upper case
// when all of that is upper case, a capital first letter when that starts with one.
void THyphenHandle::AppendReplacement(std::u16string_view AReplacement, std::u16string_view AReplaced)
{
    bool hasUpper = false;
    bool hasLower = false;
    bool startsUpper = false;
    bool atStart = true;
    ForEachCodePoint(AReplaced, [&](char32_t AChar) {
        hasUpper |= QChar::isUpper(AChar);
        hasLower |= QChar::isLower(AChar);
        startsUpper |= atStart && QChar::isUpper(AChar);
        atStart = false;
    });
    const bool allUpper = hasUpper && !hasLower;
    atStart = true;
    ForEachCodePoint(AReplacement, [&](char32_t AChar) {
        AppendCodePoint(FHyphWord, (allUpper || (atStart && startsUpper)) ? QChar::toUpper(AChar) : AChar);
        atStart = false;
    });
}

void THyphenHandle::BuildReplacementData(std::u16string_view AWord)
{
    if (FReplacements.empty())
        return;
    FRepData.assign(AWord.size(), nullptr);
    FPosData.assign(AWord.size(), 0);
    FCutData.assign(AWord.size(), 0);
    for (const TReplacement& r : FReplacements) {
        const size_t unit = FCharStart[r.BreakChar + 1] - 1;
        FRepData[unit] = FRepText.data() + r.TextOffset;
        FPosData[unit] = int32_t(FCharStart[r.BreakChar + 1] - FCharStart[r.FirstChar]);
        FCutData[unit] = int32_t(FCharStart[r.FirstChar + r.CharCount] - FCharStart[r.FirstChar]);
    }
}

} // namespace QorHunspell
