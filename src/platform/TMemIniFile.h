#pragma once

#include "platform/TSectionsIniFile.h"
#include "qorspell_export.h"

class QIODevice;

// An INI store held in memory. Its text form is fixed: a UTF-8 byte-order mark, lines ended by
// CR LF, each section as a "[name]" header, its "key=value" lines and one empty line, sections
// in the order in which they were first written. With a file name it is filled from that file
// when created (which must be UTF-8 text) and written back whole, in this form, by UpdateFile
// (atomically where the file's folder allows it, see TIniSections::WriteFileBytes).
class QORSPELL_EXPORT TMemIniFile : public TSectionsIniFile
{
public:
    explicit TMemIniFile(const QString& AFileName = QString());

    void GetStrings(QStringList& AList) const;
    void SetStrings(const QStringList& AList);
    void Clear();

    // The text form, read from the device's current position to its end / written at it.
    // Loading raises EIniFileException, and leaves the store as it was, for a text larger than
    // TIniSections::KMaxTextSize and for bytes that are no UTF-8 text (see
    // TIniSections::CheckUtf8Text); the message names the device's file.
    void LoadFromStream(QIODevice& AStream);
    void SaveToStream(QIODevice& AStream) const;

    void UpdateFile() override;
};
