#include "Commands.h"
#include "OxtWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

QByteArray ReadData(const QString& APath)
{
    QFile file(APath);
    if (!file.open(QIODevice::ReadOnly))
        throw ECliError{QStringLiteral("%1: %2").arg(APath, file.errorString())};
    return file.readAll();
}

// Characters that no text of a package may hold: XML cannot carry most control characters,
// the reader splits locale lists at them, and a configuration cannot store a dictionary id
// that holds a line break. Noncharacters and lone surrogates are not XML either.
bool HoldsUnstorable(const QString& AText)
{
    for (qsizetype i = 0; i < AText.size(); ++i) {
        const QChar c = AText.at(i);
        if (c.category() == QChar::Other_Control || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
            return true;
        if (c.isHighSurrogate() && i + 1 < AText.size() && AText.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    return false;
}

// AWhat names the value in the message: its option, or the file it came from.
void RequireStorableText(const QString& AWhat, const QString& AValue)
{
    if (HoldsUnstorable(AValue))
        throw ECliError{QStringLiteral("%1: control characters cannot be stored in a package").arg(AWhat)};
}

// A data file's name becomes an archive entry and a dictionary's locations ("%origin%/<name>",
// the two of a spelling dictionary separated by a space); its base name names the dictionary.
void RequireStorableDataName(const QString& APath)
{
    const QFileInfo info(APath);
    if (info.completeBaseName().isEmpty())
        throw ECliError{QStringLiteral("%1: the file name leaves the dictionary without a name").arg(APath)};
    if (info.fileName().contains(QLatin1Char(' ')))
        throw ECliError{QStringLiteral("%1: the file name has a space, which a package cannot store "
                                      "(it separates the names of a dictionary's files)").arg(APath)};
    if (HoldsUnstorable(info.fileName()))
        throw ECliError{QStringLiteral("%1: the file name has control characters, which a package cannot store").arg(APath)};
}

QList<TQORDisplayName> DisplayNames(const QStringList& AValues)
{
    QList<TQORDisplayName> names;
    for (const QString& value : AValues) {
        RequireStorableText(QStringLiteral("--display-name"), value);
        const qsizetype colon = value.indexOf(QLatin1Char(':'));
        if (colon < 0)
            throw ECliError{QStringLiteral("--display-name \"%1\": expected LANG:TEXT").arg(value)};
        names.append({value.left(colon), value.mid(colon + 1)});
    }
    return names;
}

}

// An .aff file and the .dic file of the same base name make a spelling dictionary named after
// that base name; every other .dic file is a hyphenation pattern file.
int RunPack(const TCliOptions& AOptions, QTextStream& AOut)
{
    const QString output = AOptions.Arguments.first();
    const QStringList inputs = AOptions.Arguments.mid(1);
    RequireStorableText(QStringLiteral("--version"), AOptions.Version);
    RequireStorableText(QStringLiteral("--publisher"), AOptions.Publisher);
    for (const QString& input : inputs)
        if (input.endsWith(QLatin1String(".aff")) || input.endsWith(QLatin1String(".dic")))
            RequireStorableDataName(input);
    QorPack::TOxtPackage package;
    package.Identifier = AOptions.Id.isEmpty() ? QFileInfo(output).completeBaseName() : AOptions.Id;
    RequireStorableText(AOptions.Id.isEmpty() ? output : QStringLiteral("--id"), package.Identifier);
    package.Version = AOptions.Version;
    package.Publisher = AOptions.Publisher;
    package.DisplayNames = DisplayNames(AOptions.DisplayNames);
    package.Method = AOptions.Stored ? QorPack::TZipMethod::Store : QorPack::TZipMethod::Deflate;
    const QStringList locales = AOptions.Locales.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
    for (const QString& locale : locales)
        RequireStorableText(QStringLiteral("--locales"), locale);

    QHash<QString, QString> dicByBase;
    for (const QString& input : inputs)
        if (input.endsWith(QLatin1String(".dic")))
            dicByBase.insert(QFileInfo(input).completeBaseName(), input);

    QSet<QString> entryNames;
    auto addData = [&](const QString& APath) {
        const QString entry = QFileInfo(APath).fileName();
        if (entryNames.contains(entry))
            throw ECliError{QStringLiteral("%1: a file of this name is already packed").arg(APath)};
        entryNames.insert(entry);
        package.Files.append({entry, ReadData(APath)});
        return entry;
    };

    QSet<QString> paired;
    for (const QString& input : inputs) {
        if (!input.endsWith(QLatin1String(".aff")))
            continue;
        const QString base = QFileInfo(input).completeBaseName();
        const QString dic = dicByBase.value(base);
        if (dic.isEmpty())
            throw ECliError{QStringLiteral("%1: no %2.dic given with it").arg(input, base)};
        paired.insert(dic);
        package.Dictionaries.append(QorPack::SpellDictionary(base, locales, addData(input), addData(dic)));
    }
    for (const QString& input : inputs) {
        if (input.endsWith(QLatin1String(".aff")) || paired.contains(input))
            continue;
        if (!input.endsWith(QLatin1String(".dic")))
            throw ECliError{QStringLiteral("%1: expected an .aff or .dic file").arg(input)};
        package.Dictionaries.append(QorPack::HyphDictionary(QFileInfo(input).completeBaseName(), locales, addData(input)));
    }
    if (package.Dictionaries.isEmpty())
        throw ECliError{QStringLiteral("nothing to pack")};

    QorPack::SaveOxt(output, package);
    AOut << output << ": " << package.Dictionaries.size() << " dictionaries\n";
    return 0;
}
