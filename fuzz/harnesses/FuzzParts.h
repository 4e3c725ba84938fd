#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QStringList>

#include <cstddef>
#include <cstdint>

// A fuzz input that holds several files: a line "@@ <name>" (at the start of the input or of a
// line) begins the part <name>, which runs to the line break before the next such line. Bytes
// before the first marker form the part with the empty name. The markers are plain text, so the
// fuzzer's mutations keep the parts apart while they change the data, and seeds stay readable.
class FuzzParts
{
public:
    struct TPart
    {
        QByteArray Name;
        QByteArray Data;
    };

    FuzzParts(const uint8_t* AData, size_t ASize);

    bool HasMarkers() const { return FHasMarkers; }
    const QList<TPart>& Parts() const { return FParts; }
    // The first part of that name; empty when there is none.
    QByteArray Part(QByteArrayView AName) const;
    bool Contains(QByteArrayView AName) const;
    // The lines of a part as UTF-8 text (bytes that are none become replacement characters),
    // at most AMaxCount, or ADefaults when the part is missing.
    QStringList Lines(QByteArrayView AName, qsizetype AMaxCount, const QStringList& ADefaults) const;
    // The lines of a part read as raw UTF-16 (host byte order), unpaired surrogates and all.
    QStringList Utf16Lines(QByteArrayView AName, qsizetype AMaxCount) const;

private:
    QList<TPart> FParts;
    bool FHasMarkers = false;
};

// Stops the process with a message when a harness's own expectation fails, so that libFuzzer
// and the replay test report it as a crash.
void FuzzExpect(bool ACondition, const char* AWhat);
