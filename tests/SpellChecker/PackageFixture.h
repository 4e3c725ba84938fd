#pragma once

#include "OxtWriter.h"

#include <QTemporaryDir>

class TQORDictFile;
class TQORSpellChecker;

// Builds small dictionary packages in a temporary folder: spelling dictionaries from word lists,
// hyphenation dictionaries from pattern lists.
class PackageFixture
{
public:
    struct Dict
    {
        TQORDictKind kind = TQORDictKind::dkSpell;
        QString name;
        QStringList words;     // spelling: the word list; hyphenation: the patterns
        QStringList locales = {QStringLiteral("en-US")};
    };

    // Writes <tmp>/<fileName> with the given identity and dictionaries; returns its path.
    QString Pack(const QString& AFileName, const QString& AId, const QList<Dict>& ADicts,
                 const QList<TQORDisplayName>& ANames = {});
    // The packages the configuration and streaming tests share: org.test.a (en_US, hyph_en),
    // org.test.b (de_DE) and a file that is no zip archive.
    struct Standard
    {
        QString a;
        QString b;
        QString broken;
    };
    Standard PackStandard();
    // Writes arbitrary bytes as <tmp>/<fileName>.
    QString Write(const QString& AFileName, const QByteArray& ABytes);
    QString Path(const QString& AFileName) const { return FDir.filePath(AFileName); }

    static QByteArray AffixData() { return "SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n"; }
    static QByteArray WordListData(const QStringList& AWords);
    static QByteArray PatternData(const QStringList& APatterns);

private:
    QTemporaryDir FDir;
};

// What a checker holds, as text that tests compare.
namespace CheckerState {
// "name=1" (open) or "name=0" per file item, in collection order.
QStringList FileStates(const TQORSpellChecker& AChecker);
// The full ids of the active dictionaries, in the set's order.
QStringList ActiveIds(const TQORSpellChecker& AChecker);
// Appends a file item with that name and opens it when asked.
TQORDictFile* AddFile(TQORSpellChecker& AChecker, const QString& AFileName, bool AActive);
}
