/*
 * Keeps accepted words as UTF-16 strings in a hash set and answers lookups under the case rules.
 * An exact hit is tried first, then, depending on the letter case of the asked word, a lower-case
 * lookup or a lookup in a map of capitals that is built on first use. Once that map exists, Insert
 * and Remove keep it current by counting how many kept words share each capitals form. NearMisses
 * ranks kept words by an edit distance that gives up past a limit.
 */
#include "SpellChecker/TQORWordSet.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstdlib>

namespace {

std::u16string ToStd(QStringView AText)
{
    return std::u16string(AText.utf16(), size_t(AText.size()));
}

// Edits between A and B (optimal string alignment), or ALimit + 1 when there are more.
int Distance(QStringView A, QStringView B, int ALimit)
{
    const qsizetype n = A.size();
    const qsizetype m = B.size();
    // A length gap wider than the limit already needs more edits than allowed, so no table is
    // built: "cat" against "cattle" with limit 2 returns 3.
    if (std::abs(n - m) > ALimit)
        return ALimit + 1;
    // Three rows of the table: two back for the swap.
    QVarLengthArray<int, 192> rows(3 * (m + 1));
    // before, previous and current are rows i-2, i-1 and i of the table; the swap case reads
    // before[j-2].
    int* before = rows.data();
    int* previous = before + m + 1;
    int* current = previous + m + 1;
    for (qsizetype j = 0; j <= m; ++j)
        previous[j] = int(j);
    for (qsizetype i = 1; i <= n; ++i) {
        current[0] = int(i);
        int rowMin = current[0];
        for (qsizetype j = 1; j <= m; ++j) {
            const int cost = A[i - 1] == B[j - 1] ? 0 : 1;
            int value = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            // Swap of neighbours: "ab" against "ba" costs 1 here instead of 2 replacements.
            if (i > 1 && j > 1 && A[i - 1] == B[j - 2] && A[i - 2] == B[j - 1])
                value = std::min(value, before[j - 2] + 1);
            current[j] = value;
            rowMin = std::min(rowMin, value);
        }
        // Once every cell of a row is past the limit, no later row can come back under it, so the
        // search stops early.
        if (rowMin > ALimit)
            return ALimit + 1;
        // The rows rotate instead of being copied, so after the loop previous holds the last row
        // and previous[m] is the distance.
        int* const oldest = before;
        before = previous;
        previous = current;
        current = oldest;
    }
    return previous[m];
}

}

bool TQORWordSet::HasExactly(QStringView AWord) const
{
    // The transparent hash and equality look up by view, so no string is built for the lookup.
    return FWords.find(ViewOf(AWord)) != FWords.end();
}

// The word's letter case is read in one pass without a copy: a miss, the common case for a
// misspelling, allocates only for a capitalised word.
bool TQORWordSet::Contains(QStringView AWord) const
{
    if (FWords.empty() || AWord.isEmpty())
        return false;
    if (HasExactly(AWord))
        return true;
    bool hasUpper = false;
    bool hasLower = false;
    bool restHasUpper = false;
    for (qsizetype i = 0; i < AWord.size(); ++i) {
        const QChar c = AWord[i];
        if (c != c.toLower()) {
            hasUpper = true;
            restHasUpper = restHasUpper || i > 0;
        }
        hasLower = hasLower || c != c.toUpper();
    }
    // A word with no upper-case letter, such as "hello" or "123", is accepted only when it is kept
    // as written.
    if (!hasUpper)
        return false;
    // All capitals, such as "HELLO": accepted when any kept word gives that form in capitals, e.g.
    // "hello" or "Hello".
    if (!hasLower)
        return Upper().find(ViewOf(AWord)) != Upper().end();
    // Capitalised: the first letter alone is upper case.
    return !restHasUpper && HasExactly(AWord.toString().toLower());
}

const std::unordered_map<std::u16string, int, TQORWordSet::THash, std::equal_to<>>& TQORWordSet::Upper() const
{
    if (!FUpperMade) {
        FUpper.reserve(FWords.size());
        for (const std::u16string& word : FWords)
            ++FUpper[ToStd(QString::fromUtf16(word.data(), qsizetype(word.size())).toUpper())];
        FUpperMade = true;
    }
    return FUpper;
}

bool TQORWordSet::Insert(QStringView AWord)
{
    // Empty words are refused, and a duplicate leaves the set unchanged.
    if (AWord.isEmpty() || !FWords.insert(ToStd(AWord)).second)
        return false;
    // Before the map is built there is nothing to keep current; Upper builds it from all words
    // later.
    if (FUpperMade)
        ++FUpper[ToStd(AWord.toString().toUpper())];
    return true;
}

bool TQORWordSet::SameWords(const TQORWordSet& AOther) const
{
    // Neither set holds duplicates, so equal sizes plus each of the other's words being found here
    // means equal sets.
    if (FWords.size() != AOther.FWords.size())
        return false;
    for (const std::u16string& word : AOther.FWords)
        if (FWords.find(word) == FWords.end())
            return false;
    return true;
}

bool TQORWordSet::Remove(const QString& AWord)
{
    const auto found = FWords.find(ViewOf(AWord));
    if (found == FWords.end())
        return false;
    FWords.erase(found);
    if (!FUpperMade)
        return true;
    const auto upper = FUpper.find(ViewOf(AWord.toUpper()));
    // Dropping to zero erases the form, so "HELLO" stays while another kept word still gives it.
    if (upper != FUpper.end() && --upper->second <= 0)
        FUpper.erase(upper);
    return true;
}

void TQORWordSet::Clear()
{
    FWords.clear();
    FUpper.clear();
    // Resetting the flag makes the next capitals lookup rebuild the map from scratch.
    FUpperMade = false;
}

QStringList TQORWordSet::Words() const
{
    QStringList result;
    result.reserve(qsizetype(FWords.size()));
    for (const std::u16string& word : FWords)
        result.append(QString::fromUtf16(word.data(), qsizetype(word.size())));
    // QStringList's default sort compares case-sensitively.
    result.sort();
    return result;
}

QStringList TQORWordSet::NearMisses(QStringView AWord, qsizetype AMax) const
{
    if (FWords.empty() || AWord.isEmpty() || AMax <= 0)
        return {};
    const QString wanted = AWord.toString().toLower();
    // Short words have too many neighbours two edits away to be useful suggestions.
    const int limit = wanted.size() < 5 ? 1 : 2;
    QList<std::pair<int, QString>> found;
    QString lowered;
    for (const std::u16string& word : FWords) {
        // The length gap alone rules a word out cheaply, before any lowering or table.
        if (std::abs(qsizetype(word.size()) - wanted.size()) > limit)
            continue;
        lowered = QString::fromUtf16(word.data(), qsizetype(word.size())).toLower();
        const int distance = Distance(wanted, lowered, limit);
        // The kept spelling is returned, not the lowered one used for the distance.
        if (distance <= limit)
            found.append({distance, QString::fromUtf16(word.data(), qsizetype(word.size()))});
    }
    // Pairs sort by distance, then by word, so ties come out in a fixed order; e.g. "teh" (three
    // letters, limit 1) finds "the" one swap away.
    std::sort(found.begin(), found.end());
    QStringList result;
    for (const auto& entry : std::as_const(found)) {
        if (result.size() >= AMax)
            break;
        result.append(entry.second);
    }
    return result;
}

QStringList TQORWordSet::AcceptedForms(const QString& AWord)
{
    // For "hello" the forms are "hello", "Hello" and "HELLO"; for "Hello" only "Hello" and
    // "HELLO", since a capitalised word does not make its lower-case form accepted; for "HELLO"
    // just itself.
    QStringList forms{AWord};
    const QString capitalised = AWord.left(1).toUpper() + AWord.mid(1);
    if (!forms.contains(capitalised) && AWord == AWord.toLower())
        forms.append(capitalised);
    if (const QString upper = AWord.toUpper(); !forms.contains(upper))
        forms.append(upper);
    return forms;
}
