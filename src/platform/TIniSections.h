#pragma once

#include "qorspell_export.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

// The content of an INI text: named sections of key/value string entries, kept in the order in
// which they were read or first written. Section names are matched without regard to letter
// case; keys are matched exactly. Comment lines (and, in a file, everything else between one
// header and the next) belong to the section they appear in. All INI stores share this one
// model and its one text form.
class QORSPELL_EXPORT TIniSections
{
public:
    // Where a section that was erased goes when it is written again: to the end, as a section
    // written for the first time (the text form of TMemIniFile), or back to its place, where an
    // INI file rewrites it (TIniFile), so that reading the store and reading the file agree.
    enum class TRewrittenPlace { End, Kept };

    explicit TIniSections(TRewrittenPlace APlace = TRewrittenPlace::End);

    // Lines of text as read or written: a UTF-8 byte-order mark, lines ended by CR LF. Reading
    // decodes each line on its own, as UTF-8, with a replacement character for every sequence
    // that is none.
    static QStringList BytesToLines(const QByteArray& ABytes);
    static QByteArray LinesToBytes(const QStringList& ALines);

    // Whether "key=value" reads back as exactly this key and this value. WriteString refuses
    // every entry for which this is false.
    static bool CanStoreEntry(const QString& AIdent, const QString& AValue);

    // The largest INI text that is read: a configuration takes a few kilobytes, and reading a
    // text costs some seventy times its size in memory.
    static constexpr qint64 KMaxTextSize = 1 << 20;
    // The text from the device's current position to its end; EIniFileException, naming
    // ASource, when it is larger than KMaxTextSize.
    static QByteArray ReadText(QIODevice& ADevice, const QString& ASource);

    // The bytes of an INI text must be 8-bit text: CheckText raises EIniFileException for a
    // UTF-16 or UTF-32 byte-order mark and for a null byte; CheckUtf8Text also for bytes that
    // are no UTF-8. ASource names the text in the message: FileSource(name), or "the stream".
    static void CheckText(const QByteArray& ABytes, const QString& ASource);
    static void CheckUtf8Text(const QByteArray& ABytes, const QString& ASource);
    static QString FileSource(const QString& AFileName);

    // False when the file does not exist; EFOpenError when it exists but cannot be read;
    // EIniFileException when it is too large (ReadText) or fails CheckText.
    static bool ReadFileBytes(const QString& AFileName, QByteArray& ABytes);
    // Replaces the file atomically when its folder lets us create a file next to it; otherwise
    // (a writable file in a folder that is not) the file is overwritten in place, which a
    // failure half-way can leave truncated (see WriteFileAtomically). EFCreateError when the
    // file cannot be created, EIniFileException when it cannot be written.
    static void WriteFileBytes(const QString& AFileName, const QByteArray& ABytes);

    // The bytes of a file that held AFileBytes, once the changes that this content, read from
    // those bytes, has undergone since are made in it. Only the sections whose entries changed
    // are written anew, each in the place of its first header (later headers of the same
    // section go with their lines, as the section's entries were merged), and an erased section
    // disappears with all of its lines; new sections follow at the end. Every other byte is kept:
    // the lines before the first header, the other sections with their comments, blank lines,
    // indentation, repeated headers and bytes that are no UTF-8, the byte-order mark or its
    // absence, the line ending. Empty bytes get the text form of Lines(). Raises
    // EIniFileException instead of rewriting a section that kept entries or comments read from
    // lines that are no UTF-8: writing them back would replace those bytes.
    QByteArray RewriteFileBytes(const QByteArray& AFileBytes) const;

    void SetLines(const QStringList& ALines);
    QStringList Lines() const;

    void Clear();
    bool IsEmpty() const;

    bool SectionExists(const QString& ASection) const;
    bool ValueExists(const QString& ASection, const QString& AIdent) const;
    bool ReadString(const QString& ASection, const QString& AIdent, QString& AValue) const;
    void ReadSection(const QString& ASection, QStringList& AStrings) const;
    void ReadSections(QStringList& AStrings) const;

    void WriteString(const QString& ASection, const QString& AIdent, const QString& AValue);
    void EraseSection(const QString& ASection);
    void DeleteKey(const QString& ASection, const QString& AIdent);

private:
    struct TLine
    {
        QString Key;
        QString Value;
        QString Text;   // the line as read; empty once the entry was written
        bool IsComment = false;
    };
    struct TSection
    {
        QString Name;
        QList<TLine> Lines;
        bool FromText = false; // read by SetLines, not created by a write after an erase
        bool Erased = false;   // only holds the place of an erased section; read as absent
        QHash<QString, qsizetype> Keys; // key -> its entry in Lines
    };

    static void AppendSection(const TSection& ASection, QStringList& ALines);
    static bool SameEntries(const TSection& A, const TSection& B);
    // Of the sections that are read; IndexOfErased finds the places held for erased ones.
    int IndexOfSection(const QString& ASection) const;
    int IndexOfErased(const QString& ASection) const;
    static QString SectionKey(const QString& AName);
    int AddSection(const QString& AName, bool AFromText);
    void IndexSections();
    static void AddEntry(TSection& ASection, const QString& AKey, const QString& AValue, const QString& AText);
    static void IndexKeys(TSection& ASection);
    const TLine* FindEntry(const QString& ASection, const QString& AIdent) const;

    TRewrittenPlace FRewrittenPlace;
    QList<TSection> FSections;
    // Names compared without regard to case -> the one section of that name, read or erased.
    // Lookups by hash, so that a store of many sections or keys loads in linear time.
    QHash<QString, int> FSectionIndex;
    QStringList FPreamble; // lines before the first header: never read, but kept
};
