/*
 * Splits one fuzz input into named parts at marker lines and answers lookups by name, always from
 * the first part with that name. Lines and Utf16Lines then cut a part into at most AMaxCount text
 * lines. FuzzExpect turns a harness's failed expectation into an abort.
 */
#include "FuzzParts.h"

#include <cstdio>
#include <cstdlib>

namespace {

const QByteArray Marker("@@ ");

// A marker counts at offset 0, or right after a line break; the returned position is that of the
// "@@", not of the break. The search resumes one byte further on.
QList<qsizetype> MarkerPositions(const QByteArray& AInput)
{
    QList<qsizetype> result;
    if (AInput.startsWith(Marker))
        result.append(0);
    for (qsizetype pos = AInput.indexOf("\n" + Marker); pos >= 0; pos = AInput.indexOf("\n" + Marker, pos + 1))
        result.append(pos + 1);
    return result;
}

} // namespace

FuzzParts::FuzzParts(const uint8_t* AData, size_t ASize)
{
    // Borrows the fuzzer's buffer; first() and sliced() copy what the parts keep.
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(AData), qsizetype(ASize));
    const QList<qsizetype> markers = MarkerPositions(input);
    FHasMarkers = !markers.isEmpty();
    if (!FHasMarkers) {
        // No marker: one part with the empty name holding a copy of the whole input.
        FParts.append(TPart{{}, input.first(input.size())});
        return;
    }
    // The line break before a marker belongs to the marker, not to the part it ends.
    if (markers.first() > 0)
        FParts.append(TPart{{}, input.first(markers.first() - 1)});
    for (qsizetype i = 0; i < markers.size(); ++i) {
        const qsizetype nameStart = markers.at(i) + Marker.size();
        qsizetype nameEnd = input.indexOf('\n', nameStart);
        if (nameEnd < 0)
            nameEnd = input.size();
        QByteArray name = input.sliced(nameStart, nameEnd - nameStart);
        if (name.endsWith('\r'))
            name.chop(1);
        // Worked example for "@@ a\nxy\n@@ b": markers sit at 0 and 8. The name runs from 3 to 4
        // ("a"), the data from 5 to 7 ("xy"). The second part, named "b", gets nameEnd 12 and
        // empty data, because dataStart is clamped to the input size.
        const qsizetype dataStart = qMin(nameEnd + 1, input.size());
        const qsizetype dataEnd = i + 1 < markers.size() ? markers.at(i + 1) - 1 : input.size();
        FParts.append(TPart{name, dataEnd > dataStart ? input.sliced(dataStart, dataEnd - dataStart) : QByteArray()});
    }
}

QByteArray FuzzParts::Part(QByteArrayView AName) const
{
    for (const TPart& part : FParts)
        if (part.Name == AName)
            return part.Data;
    return {};
}

bool FuzzParts::Contains(QByteArrayView AName) const
{
    for (const TPart& part : FParts)
        if (part.Name == AName)
            return true;
    return false;
}

QStringList FuzzParts::Lines(QByteArrayView AName, qsizetype AMaxCount, const QStringList& ADefaults) const
{
    if (!Contains(AName))
        return ADefaults;
    QStringList result;
    // A trailing line break gives a final empty line, and a "\r" before a break stays in the line.
    for (const QByteArray& line : Part(AName).split('\n')) {
        if (result.size() >= AMaxCount)
            break;
        result.append(QString::fromUtf8(line));
    }
    return result;
}

QStringList FuzzParts::Utf16Lines(QByteArrayView AName, qsizetype AMaxCount) const
{
    const QByteArray bytes = Part(AName);
    // An odd byte count drops the last byte. An empty or missing part gives no lines at all, not
    // one empty line.
    const QString text(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
    QStringList result;
    if (text.isEmpty())
        return result;
    for (const QString& line : text.split(u'\n')) {
        if (result.size() >= AMaxCount)
            break;
        result.append(line);
    }
    return result;
}

void FuzzExpect(bool ACondition, const char* AWhat)
{
    if (ACondition)
        return;
    std::fprintf(stderr, "Fuzz expectation failed: %s\n", AWhat);
    std::abort();
}
