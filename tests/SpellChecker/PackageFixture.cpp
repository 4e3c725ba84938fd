#include "PackageFixture.h"

#include <QFile>
#include <QtTest>

QByteArray PackageFixture::WordListData(const QStringList& AWords)
{
    return QByteArray::number(AWords.size()) + '\n' + AWords.join(QLatin1Char('\n')).toUtf8() + '\n';
}

QByteArray PackageFixture::PatternData(const QStringList& APatterns)
{
    return "UTF-8\nLEFTHYPHENMIN 2\nRIGHTHYPHENMIN 2\n" + APatterns.join(QLatin1Char('\n')).toUtf8() + '\n';
}

QString PackageFixture::Pack(const QString& AFileName, const QString& AId, const QList<Dict>& ADicts,
                             const QList<TQORDisplayName>& ANames)
{
    OxtPackage package;
    package.id = AId;
    package.displayNames = ANames;
    for (const Dict& dict : ADicts) {
        if (dict.kind == TQORDictKind::dkSpell) {
            const QString aff = dict.name + QStringLiteral(".aff");
            const QString dic = dict.name + QStringLiteral(".dic");
            package.dataFiles.append({aff, AffixData()});
            package.dataFiles.append({dic, WordListData(dict.words)});
            package.dictionaries.append({dict.kind, dict.name, aff + QLatin1Char(' ') + dic, dict.locales});
        } else {
            const QString dic = QStringLiteral("hyph_") + dict.name + QStringLiteral(".dic");
            package.dataFiles.append({dic, PatternData(dict.words)});
            package.dictionaries.append({dict.kind, dict.name, dic, dict.locales});
        }
    }
    const QString path = FDir.filePath(AFileName);
    WriteOxt(path, package);
    return path;
}

QString PackageFixture::Write(const QString& AFileName, const QByteArray& ABytes)
{
    const QString path = FDir.filePath(AFileName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(ABytes) != ABytes.size())
        qFatal("cannot write fixture %s", qPrintable(path));
    return path;
}
