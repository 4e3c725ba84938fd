/*
 * Gives the harnesses checkers whose package files come only from memory. MakePackage builds two
 * small packages once, as static locals in StandardFile. ServeFromMemory installs an open handler
 * on a checker that wraps the bytes for each file name in a read-only buffer. FileStates and
 * ActiveIds flatten a checker's files and active dictionaries into string lists, so that two
 * checkers can be compared after a round trip.
 */
#include "FuzzChecker.h"

#include "FuzzParts.h"
#include "Hunspell/TQORNHunspell.h"
#include "OxtWriter.h"
#include "SpellChecker/TQORDictionary.h"
#include "SpellChecker/TQORSpellChecker.h"

#include <QBuffer>

#include <memory>

namespace FuzzChecker {

namespace {

// The zip entries are stored uncompressed, and the affix and word files are named after
// ASpellName: "en_US" gives en_US.aff and en_US.dic, listed under ALocale. The hyphenation file is
// always hyph_en.dic, whatever the locale.
QByteArray MakePackage(const QString& AId, const QString& ASpellName, const QString& ALocale, bool AWithHyph)
{
    QorPack::TOxtPackage package;
    package.Identifier = AId;
    package.Method = QorPack::TZipMethod::Store;
    const QString aff = ASpellName + QStringLiteral(".aff");
    const QString dic = ASpellName + QStringLiteral(".dic");
    package.Files.append({aff, "SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\nSFX S Y 1\nSFX S 0 s .\n"});
    package.Files.append({dic, "3\nword/S\nhello/S\nWort\n"});
    package.Dictionaries.append(QorPack::SpellDictionary(ASpellName, {ALocale}, aff, dic));
    if (AWithHyph) {
        const QString hyph = QStringLiteral("hyph_en.dic");
        package.Files.append({hyph, "UTF-8\nLEFTHYPHENMIN 2\nRIGHTHYPHENMIN 2\n1na\nhy3ph\n"});
        package.Dictionaries.append(QorPack::HyphDictionary(QStringLiteral("hyph_en"), {ALocale}, hyph));
    }
    return QorPack::MakeOxt(package);
}

} // namespace

void ServeFromMemory(TQORSpellChecker& AChecker, TFileBytes AFileBytes)
{
    // Without the engine every dictionary fails to open and the harness would test nothing
    // past the package reader, silently.
    FuzzExpect(TQORNHunspell::IsSupported(), "the package found the engine");
    // The lambda takes ownership of the byte function. Each open hands the checker a fresh buffer
    // holding the bytes for that file's name, so a configured path is never opened on disk.
    AChecker.SetOnOpenFile([bytes = std::move(AFileBytes)](QObject*, TQORDictFile* AFile,
                                                           std::unique_ptr<QIODevice>& AStream) {
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(bytes(AFile->FileName()));
        buffer->open(QIODevice::ReadOnly);
        AStream = std::move(buffer);
    });
}

QByteArray StandardFile(const QString& AFileName)
{
    // Built on the first call and reused by every later input, so the zip is written once per
    // process.
    static const QByteArray a = MakePackage(QStringLiteral("org.fuzz.a"), QStringLiteral("en_US"),
                                            QStringLiteral("en-US"), true);
    static const QByteArray b = MakePackage(QStringLiteral("org.fuzz.b"), QStringLiteral("de_DE"),
                                            QStringLiteral("de-DE"), false);
    if (AFileName == QLatin1String("a.oxt"))
        return a;
    if (AFileName == QLatin1String("b.oxt"))
        return b;
    // Any other name gets bytes that are no zip archive, so opening it fails in the package
    // reader.
    return QByteArrayLiteral("this is no zip archive");
}

QStringList FileStates(const TQORSpellChecker& AChecker)
{
    QStringList states;
    for (int i = 0; i < AChecker.Files()->Count(); ++i) {
        const TQORDictFile* file = AChecker.Files()->Items(i);
        // For example, an open "a.oxt" becomes "a.oxt=1".
        states.append(file->FileName() + (file->Active() ? QStringLiteral("=1") : QStringLiteral("=0")));
    }
    return states;
}

QStringList ActiveIds(const TQORSpellChecker& AChecker)
{
    QStringList ids;
    for (const TQORDictionary* dict : AChecker.Dictionaries())
        if (dict->Active())
            ids.append(dict->FullId());
    return ids;
}

} // namespace FuzzChecker
