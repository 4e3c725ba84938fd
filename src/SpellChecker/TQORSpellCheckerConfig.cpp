// Saving and loading a checker's configuration: its package files with their open state, and
// its active dictionaries, through an INI store.

#include "SpellChecker/TQORSpellChecker.h"

#include "SpellChecker/TQORDictionary.h"
#include "framework/TQORArrayBuilder.h"
#include "platform/Exception.h"
#include "platform/TIniFile.h"
#include "platform/TMemIniFile.h"
#include "platform/TRegistryIniFile.h"
#include "platform/WriteFileAtomically.h"

#include <QBuffer>
#include <QFile>
#include <QPointer>

#include <exception>

namespace {

const QString KFilesSection = QStringLiteral("Files");
const QString KDictionariesSection = QStringLiteral("Dictionaries");
const QString KPersonalSection = QStringLiteral("PersonalWords");
const QString KPersonalFileKey = QStringLiteral("File");
const QString KPersonalUseKey = QStringLiteral("Use");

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
// A dictionary's full id comes from its package, not from the application: one the store cannot
// hold as a key (a line break in the package's identifier or the dictionary's name) could never
// be restored, and refusing it would block every save while that dictionary is active. So it
// is left out with a warning. File names are the application's own, and one the store cannot
// hold is refused with the store's error.
void TQORSpellChecker::DoSaveConfig(TCustomIniFile& AIni, const QString& ASectionPrefix, bool ASaveFiles)
{
    const QString files = ASectionPrefix + KFilesSection;
    const QString dicts = ASectionPrefix + KDictionariesSection;

    AIni.EraseSection(files);
    if (ASaveFiles) {
        for (int i = 0; i < FFiles->Count(); ++i) {
            const TQORDictFile* file = FFiles->Items(i);
            AIni.WriteBool(files, QuotedKey(file->FileName()), file->Active());
        }
    }
    AIni.EraseSection(dicts);
    for (const TQORDictionary* dict : FDicts->All()) {
        if (!dict->Active())
            continue;
        const QString key = QuotedKey(dict->FullId());
        if (!AIni.CanStoreEntry(key, QStringLiteral("1"))) {
            qWarning("Active dictionary \"%s\" is not saved: its full id cannot be stored as a key",
                     qUtf8Printable(dict->FullId()));
            continue;
        }
        AIni.WriteBool(dicts, key, true);
    }
    // Written only when it differs from the default (the user's list, on), so configurations
    // of checkers that never changed it stay as they were.
    const QString personal = ASectionPrefix + KPersonalSection;
    AIni.EraseSection(personal);
    if (!FPersonalFile.isEmpty())
        AIni.WriteString(personal, KPersonalFileKey, FPersonalFile);
    if (!FUsePersonal)
        AIni.WriteBool(personal, KPersonalUseKey, false);
}

// The store is read whole before anything changes. Then every file item is added before any
// of them opens, each file that should be open is opened, and the dictionaries section is
// applied, also when a file failed to open: a package that was uninstalled must not cost the
// user the rest of the configuration, which the application's next save would make permanent.
// The personal word list comes last. The first error is raised at the end; a file's comes
// before the dictionaries', as it happened first. Opening runs application code (OnOpenFile,
// slots on SpellChanged) that may delete or close items, so the new items are held by guarded
// pointers.
void TQORSpellChecker::DoLoadConfig(TCustomIniFile& AIni, const QString& ASectionPrefix, bool ALoadFiles)
{
    const QString files = ASectionPrefix + KFilesSection;
    const QString dicts = ASectionPrefix + KDictionariesSection;
    struct TFileEntry
    {
        QString FileName;
        bool Open;
    };
    QList<TFileEntry> entries;
    QStringList keys;
    TQORArrayBuilder<QString> ids;

    if (ALoadFiles) {
        AIni.ReadSection(files, keys);
        for (const QString& key : std::as_const(keys))
            entries.append(TFileEntry{DequotedKey(key), AIni.ReadBool(files, key, false)});
    }
    keys.clear();
    AIni.ReadSection(dicts, keys);
    for (const QString& key : std::as_const(keys))
        if (AIni.ReadBool(dicts, key, false))
            ids.Add(DequotedKey(key));

    const QString personal = ASectionPrefix + KPersonalSection;
    const QString personalFile = AIni.ReadString(personal, KPersonalFileKey, QString());
    const bool usePersonal = AIni.ReadBool(personal, KPersonalUseKey, true);

    std::exception_ptr firstError;
    if (ALoadFiles) {
        FFiles->Clear();
        QList<QPointer<TQORDictFile>> toOpen;
        for (const TFileEntry& entry : std::as_const(entries)) {
            const QPointer<TQORDictFile> file = FFiles->Add();
            if (!file)
                continue;
            file->SetFileName(entry.FileName);
            if (entry.Open)
                toOpen.append(file);
        }
        for (const QPointer<TQORDictFile>& file : std::as_const(toOpen)) {
            if (!file)
                continue;
            try {
                file->SetActive(true);
            } catch (...) {
                if (!firstError)
                    firstError = std::current_exception();
            }
        }
    }
    try {
        FDicts->ActivateIds(ids.ToArray());
    } catch (...) {
        if (!firstError)
            firstError = std::current_exception();
    }
    // A list file that has gone (a user who moved their files) must not cost the rest of the
    // configuration: its name is kept, so the next added word makes it again.
    const bool personalChanged = personalFile != FPersonalFile || usePersonal != FUsePersonal;
    FPersonalFile = personalFile;
    FUsePersonal = usePersonal;
    if (personalChanged || !personalFile.isEmpty()) {
        try {
            OpenPersonal(true);
        } catch (...) {
            if (!firstError)
                firstError = std::current_exception();
        }
    }
    if (personalChanged)
        Changed();
    if (firstError)
        std::rethrow_exception(firstError);
}

void TQORSpellChecker::SaveConfig(QIODevice& AStream, bool ASaveFiles)
{
    TMemIniFile ini;
    DoSaveConfig(ini, QString(), ASaveFiles);
    ini.SaveToStream(AStream);
}

// The whole text is made before the file is opened, so a configuration that cannot be saved
// leaves the previous file as it was. The file is then replaced atomically, or, in a folder that
// is not writable, overwritten in place: a failure half-way through that write can leave it
// truncated, but a writable file in a read-only folder can be saved at all.
void TQORSpellChecker::SaveConfig(const QString& AFileName, bool ASaveFiles)
{
    QBuffer text;
    text.open(QIODevice::WriteOnly);
    SaveConfig(text, ASaveFiles);

    if (const QString error = WriteFileAtomically(AFileName, text.data()); !error.isEmpty())
        throw EFCreateError(error);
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
