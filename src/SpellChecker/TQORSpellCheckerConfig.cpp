// Saving and loading a checker's configuration: its package files with their open state, and
// its active dictionaries, through an INI store.

#include "SpellChecker/TQORSpellChecker.h"

#include "SpellChecker/TQORDictionary.h"
#include "framework/TQORArrayBuilder.h"
#include "platform/Exception.h"
#include "platform/TIniFile.h"
#include "platform/TMemIniFile.h"
#include "platform/TRegistryIniFile.h"

#include <QFile>
#include <QSaveFile>

namespace {

const QString FilesSection = QStringLiteral("Files");
const QString DictionariesSection = QStringLiteral("Dictionaries");

// Keys are quoted so that a file name keeps its blanks and its "=" signs.
QString QuotedKey(const QString& AKey)
{
    QString result = AKey;
    result.replace(u'"', QStringLiteral("\"\""));
    return u'"' + result + u'"';
}

// A key written by hand without quotes is taken as it is.
QString DequotedKey(const QString& AKey)
{
    if (AKey.size() < 2 || !AKey.startsWith(u'"') || !AKey.endsWith(u'"'))
        return AKey;
    QString result = AKey.mid(1, AKey.size() - 2);
    result.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return result;
}

} // namespace

// The files section is erased also when the files are not saved, so that a list left in an INI
// file or registry key by an earlier save cannot come back on the next load.
void TQORSpellChecker::DoSaveConfig(TCustomIniFile& AIni, const QString& ASectionPrefix, bool ASaveFiles)
{
    const QString files = ASectionPrefix + FilesSection;
    const QString dicts = ASectionPrefix + DictionariesSection;

    AIni.EraseSection(files);
    if (ASaveFiles) {
        for (int i = 0; i < FFiles->Count(); ++i) {
            const TQORDictFile* file = FFiles->Items(i);
            AIni.WriteBool(files, QuotedKey(file->FileName()), file->Active());
        }
    }
    AIni.EraseSection(dicts);
    for (const TQORDictionary* dict : FDicts->All())
        if (dict->Active())
            AIni.WriteBool(dicts, QuotedKey(dict->FullId()), true);
}

// Each file opens as soon as its entry is read, so its dictionaries are in the set when the
// dictionaries section is applied. A failure stops the load there, with the files read so far
// kept and the dictionaries section not applied.
void TQORSpellChecker::DoLoadConfig(TCustomIniFile& AIni, const QString& ASectionPrefix, bool ALoadFiles)
{
    const QString files = ASectionPrefix + FilesSection;
    const QString dicts = ASectionPrefix + DictionariesSection;
    QStringList keys;
    TQORArrayBuilder<QString> ids;

    if (ALoadFiles) {
        FFiles->Clear();
        AIni.ReadSection(files, keys);
        for (const QString& key : std::as_const(keys)) {
            TQORDictFile* file = FFiles->Add();
            file->SetFileName(DequotedKey(key));
            file->SetActive(AIni.ReadBool(files, key, false));
        }
    }

    keys.clear();
    AIni.ReadSection(dicts, keys);
    for (const QString& key : std::as_const(keys))
        if (AIni.ReadBool(dicts, key, false))
            ids.Add(DequotedKey(key));
    FDicts->ActivateIds(ids.ToArray());
}

void TQORSpellChecker::SaveConfig(QIODevice& AStream, bool ASaveFiles)
{
    TMemIniFile ini;
    DoSaveConfig(ini, QString(), ASaveFiles);
    ini.SaveToStream(AStream);
}

// Written atomically: a save that fails leaves the previous file as it was, never a truncated one.
void TQORSpellChecker::SaveConfig(const QString& AFileName, bool ASaveFiles)
{
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\": %2").arg(AFileName, file.errorString()));
    SaveConfig(file, ASaveFiles);
    if (!file.commit())
        throw EFCreateError(QStringLiteral("Cannot write file \"%1\": %2").arg(AFileName, file.errorString()));
}

void TQORSpellChecker::SaveConfigIni(const QString& AFileName, const QString& ASectionPrefix, bool ASaveFiles)
{
    TIniFile ini(AFileName);
    DoSaveConfig(ini, ASectionPrefix, ASaveFiles);
    ini.UpdateFile();
}

void TQORSpellChecker::SaveConfigReg(const QString& AKey, bool ASaveFiles)
{
    TRegistryIniFile reg(AKey);
    DoSaveConfig(reg, QString(), ASaveFiles);
    reg.UpdateFile();
}

void TQORSpellChecker::LoadConfig(QIODevice& AStream, bool ALoadFiles)
{
    TMemIniFile ini;
    ini.LoadFromStream(AStream);
    DoLoadConfig(ini, QString(), ALoadFiles);
}

void TQORSpellChecker::LoadConfig(const QString& AFileName, bool ALoadFiles)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\": %2").arg(AFileName, file.errorString()));
    LoadConfig(file, ALoadFiles);
}

void TQORSpellChecker::LoadConfigIni(const QString& AFileName, const QString& ASectionPrefix, bool ALoadFiles)
{
    TIniFile ini(AFileName);
    DoLoadConfig(ini, ASectionPrefix, ALoadFiles);
}

void TQORSpellChecker::LoadConfigReg(const QString& AKey, bool ALoadFiles)
{
    TRegistryIniFile reg(AKey, TRegistryIniFile::TAccess::Read);
    DoLoadConfig(reg, QString(), ALoadFiles);
}
