#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The content of an INI text: named sections of key/value string entries, kept in the order in
// which they were read or first written. Section names are matched without regard to letter
// case; keys are matched exactly. Comment lines are kept with the section they appear in, so
// that rewriting a file leaves the sections nobody touched as they were. All INI stores share
// this one model and its one text form.
class TIniSections
{
public:
    // Lines of text as read or written: a UTF-8 byte-order mark, lines ended by CR LF.
    static QStringList BytesToLines(const QByteArray& ABytes);
    static QByteArray LinesToBytes(const QStringList& ALines);

    // False when the file does not exist; EFOpenError when it exists but cannot be read.
    static bool ReadFileBytes(const QString& AFileName, QByteArray& ABytes);
    // Replaces the file atomically: readers see the old or the new content, never a mix.
    static void WriteFileBytes(const QString& AFileName, const QByteArray& ABytes);

    void SetLines(const QStringList& ALines);
    QStringList Lines() const;

    void Clear();
    bool IsEmpty() const { return FSections.isEmpty() && FPreamble.isEmpty(); }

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
    };

    int IndexOfSection(const QString& ASection) const;
    const TLine* FindEntry(const QString& ASection, const QString& AIdent) const;

    QList<TSection> FSections;
    QStringList FPreamble; // lines before the first header: never read, but kept
};
