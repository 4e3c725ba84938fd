#include "framework/TQORFragmentErrors.h"

#include <cstring>

namespace {

// Compared in blocks by memcmp, which is vectorised, before the one that differs is searched
// character by character: a key in a paragraph of a megabyte compares the whole paragraph.
constexpr qsizetype KBlock = 256;

qsizetype CommonPrefix(QStringView A, QStringView B)
{
    const qsizetype size = qMin(A.size(), B.size());
    qsizetype i = 0;
    while (i + KBlock <= size && std::memcmp(A.data() + i, B.data() + i, KBlock * sizeof(QChar)) == 0)
        i += KBlock;
    while (i < size && A[i] == B[i])
        ++i;
    return i;
}

// The common end of A and B, at most ALimit characters.
qsizetype CommonSuffix(QStringView A, QStringView B, qsizetype ALimit)
{
    const QChar* a = A.data() + A.size();
    const QChar* b = B.data() + B.size();
    qsizetype i = 0;
    while (i + KBlock <= ALimit && std::memcmp(a - i - KBlock, b - i - KBlock, KBlock * sizeof(QChar)) == 0)
        i += KBlock;
    while (i < ALimit && a[-i - 1] == b[-i - 1])
        ++i;
    return i;
}

}

TQORFragmentErrors::TQORFragmentErrors(qsizetype ACapacity)
    : FCapacity(qMax<qsizetype>(1, ACapacity))
{
}

void TQORFragmentErrors::Invalidate()
{
    ++FGeneration;
    FFragments.clear();
}

const QList<TQORTextRange>* TQORFragmentErrors::Find(int AId, QStringView AText) const
{
    const auto found = FFragments.constFind(AId);
    if (found == FFragments.cend())
        return nullptr;
    // The same text shared, as a host that keeps a paragraph's text hands it out: no comparison.
    const bool same = found->Text.size() == AText.size() && (found->Text.constData() == AText.data() || found->Text == AText);
    return same ? &found->Errors : nullptr;
}

TQORFragmentErrors::TReuse TQORFragmentErrors::Reuse(int AId, QStringView AText) const
{
    TReuse reuse;
    reuse.Check = {0, int(AText.size())};
    const auto found = FFragments.constFind(AId);
    if (found == FFragments.cend())
        return reuse;
    const QStringView old = found->Text;
    const qsizetype prefix = CommonPrefix(old, AText);
    if (prefix == old.size() && prefix == AText.size()) {
        reuse.Before = found->Errors;
        reuse.Check = {int(prefix), 0};
        return reuse;
    }
    const qsizetype suffix = CommonSuffix(old, AText, qMin(old.size(), AText.size()) - prefix);
    // The changed part, widened to the white space before and after it.
    qsizetype start = prefix;
    while (start > 0 && !AText[start - 1].isSpace())
        --start;
    qsizetype end = AText.size() - suffix;
    while (end < AText.size() && !AText[end].isSpace())
        ++end;
    const qsizetype shift = AText.size() - old.size();
    for (const TQORTextRange& error : found->Errors) {
        if (error.End() <= start)
            reuse.Before.append(error);
        else if (error.Start >= end - shift)
            reuse.After.append({int(error.Start + shift), error.Length});
    }
    reuse.Check = {int(start), int(end - start)};
    return reuse;
}

const QList<TQORTextRange>* TQORFragmentErrors::Store(int AId, const QString& AText, QList<TQORTextRange> AErrors, quint64 AGeneration)
{
    if (AGeneration != FGeneration)
        return nullptr;
    if (FFragments.size() >= FCapacity && !FFragments.contains(AId))
        FFragments.clear();
    TFragment& fragment = FFragments[AId];
    fragment.Text = AText;
    fragment.Errors = std::move(AErrors);
    return &fragment.Errors;
}

bool TQORFragmentErrors::DropErrorsSpelt(QStringView AWord)
{
    bool dropped = false;
    for (TFragment& fragment : FFragments) {
        const qsizetype removed = fragment.Errors.removeIf([&](const TQORTextRange& AError) {
            return QStringView(fragment.Text).mid(AError.Start, AError.Length) == AWord;
        });
        dropped = dropped || removed > 0;
    }
    return dropped;
}
