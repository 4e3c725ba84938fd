/*
 * Writes the fixture's dictionary packages into its temporary folder and offers helpers that turn
 * a spell checker's state into text tests can compare. Pack turns each Dict into files and a
 * dictionary record of a TOxtPackage and saves it with SaveOxt. PackStandard builds the shared set
 * from Pack and Write.
 */
#include "PackageFixture.h"

#include "SpellChecker/TQORDictionary.h"
#include "SpellChecker/TQORSpellChecker.h"

#include <QFile>
#include <QtTest>

QByteArray PackageFixture::WordListData(const QStringList& AWords)
{
    // The first line is the word count, followed by one word per line: {"word"} gives "1\nword\n".
    return QByteArray::number(AWords.size()) + '\n' + AWords.join(QLatin1Char('\n')).toUtf8() + '\n';
}

QByteArray PackageFixture::PatternData(const QStringList& APatterns)
{
    // The patterns follow a fixed three-line header, one per line, so {"1na"} gives the header
    // plus "1na\n".
    return "UTF-8\nLEFTHYPHENMIN 2\nRIGHTHYPHENMIN 2\n" + APatterns.join(QLatin1Char('\n')).toUtf8() + '\n';
}

QString PackageFixture::Pack(const QString& AFileName, const QString& AId, const QList<Dict>& ADicts,
                             const QList<TQORDisplayName>& ANames)
{
    QorPack::TOxtPackage package;
    package.Identifier = AId;
    package.DisplayNames = ANames;
    for (const Dict& dict : ADicts) {
        if (dict.kind == TQORDictKind::dkSpell) {
            // Every spelling dictionary gets the same affix data, with both files named after the
            // dictionary.
            const QString aff = dict.name + QStringLiteral(".aff");
            const QString dic = dict.name + QStringLiteral(".dic");
            package.Files.append({aff, AffixData()});
            package.Files.append({dic, WordListData(dict.words)});
            package.Dictionaries.append(QorPack::SpellDictionary(dict.name, dict.locales, aff, dic));
        } else {
            // The prefix is added to whatever name is given, so PackStandard's "hyph_en" is stored
            // as "hyph_hyph_en.dic".
            const QString dic = QStringLiteral("hyph_") + dict.name + QStringLiteral(".dic");
            package.Files.append({dic, PatternData(dict.words)});
            package.Dictionaries.append(QorPack::HyphDictionary(dict.name, dict.locales, dic));
        }
    }
    const QString path = FDir.filePath(AFileName);
    // Errors from SaveOxt are not caught here and reach the calling test.
    QorPack::SaveOxt(path, package);
    return path;
}

PackageFixture::Standard PackageFixture::PackStandard()
{
    // Only b's dictionary passes locales; a's dictionaries keep the default "en-US".
    return {Pack(QStringLiteral("a.oxt"), QStringLiteral("org.test.a"),
                 {{TQORDictKind::dkSpell, QStringLiteral("en_US"), {QStringLiteral("word")}},
                  {TQORDictKind::dkHyph, QStringLiteral("hyph_en"), {QStringLiteral("1na")}}}),
            Pack(QStringLiteral("b.oxt"), QStringLiteral("org.test.b"),
                 {{TQORDictKind::dkSpell, QStringLiteral("de_DE"), {QStringLiteral("Wort")}, {QStringLiteral("de-DE")}}}),
            Write(QStringLiteral("broken.oxt"), "this is no zip archive")};
}

QString PackageFixture::Write(const QString& AFileName, const QByteArray& ABytes)
{
    const QString path = FDir.filePath(AFileName);
    QFile file(path);
    // A short write counts as a failure too, and qFatal ends the run rather than letting tests use
    // a partial fixture.
    if (!file.open(QIODevice::WriteOnly) || file.write(ABytes) != ABytes.size())
        qFatal("cannot write fixture %s", qPrintable(path));
    return path;
}

namespace CheckerState {

QStringList FileStates(const TQORSpellChecker& AChecker)
{
    QStringList states;
    for (int i = 0; i < AChecker.Files()->Count(); ++i)
        states.append(AChecker.Files()->Items(i)->FileName() + (AChecker.Files()->Items(i)->Active() ? "=1" : "=0"));
    return states;
}

QStringList ActiveIds(const TQORSpellChecker& AChecker)
{
    QStringList ids;
    // Dictionaries that are not active are left out, so the list keeps the set's order without
    // gaps.
    for (const TQORDictionary* dict : AChecker.Dictionaries())
        if (dict->Active())
            ids.append(dict->FullId());
    return ids;
}

TQORDictFile* AddFile(TQORSpellChecker& AChecker, const QString& AFileName, bool AActive)
{
    TQORDictFile* file = AChecker.Files()->Add();
    file->SetFileName(AFileName);
    file->SetActive(AActive);
    return file;
}

}
