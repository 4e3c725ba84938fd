/*
 * Maps a backslash-separated registry key onto an INI file path and guards writes to it. The user
 * store resolves below the writable generic configuration folder, while the machine store searches
 * the XDG system folders and is opened read only. Writes pass through Apply, which refuses them
 * when read only. Pending writes reach disk through UpdateFile, which first creates the key's
 * folder, whether it is called directly or from the destructor.
 */
#include "platform/TRegistryIniFile.h"

#include "platform/Exception.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString UserFileName(const QString& AKey)
{
    // The key is validated first, so a bad key raises its own reason even when no configuration
    // folder exists.
    const QString relative = TRegistryIniFile::KeyToRelativePath(AKey);
    const QString root = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Without this check an empty root would give a path such as "/A/B.ini", starting at the
    // filesystem root.
    if (root.isEmpty())
        throw EIniFileException(QStringLiteral("Cannot open registry key \"%1\": there is no user configuration folder")
                                    .arg(AKey));
    return root + u'/' + relative;
}

// As the XDG base directory rules give them: relative entries are ignored, and an unset or
// empty list means /etc/xdg.
QStringList MachineConfigFolders()
{
    QStringList folders;
    // For example "rel:/opt/x/" keeps only "/opt/x".
    const QStringList entries = qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts);
    for (const QString& entry : entries)
        if (QDir::isAbsolutePath(entry))
            folders.append(QDir::cleanPath(entry));
    if (folders.isEmpty())
        folders.append(QStringLiteral("/etc/xdg"));
    return folders;
}

} // namespace

TRegistryIniFile::TRegistryIniFile(const QString& AKey, TAccess AAccess)
    : TRegistryIniFile(AKey, UserFileName(AKey), AAccess == TAccess::Read)
{
}

TRegistryIniFile::TRegistryIniFile(const QString& AKey, const QString& AFileName, bool AReadOnly)
    : TIniFile(AFileName)
    , FKey(AKey)
    , FReadOnly(AReadOnly)
{
}

// Here rather than in the base, whose destructor would write without creating the folders.
TRegistryIniFile::~TRegistryIniFile()
{
    // Nothing is written for a read-only key, for a store with no pending writes, or while
    // Unwinding() reports true.
    if (FReadOnly || !HasPendingWrites() || Unwinding())
        return;
    try {
        TRegistryIniFile::UpdateFile();
    } catch (const Exception& e) {
        qWarning("%s", e.what());
    }
}

std::unique_ptr<TRegistryIniFile> TRegistryIniFile::OpenMachine(const QString& AKey)
{
    const QString relative = KeyToRelativePath(AKey);
    const QStringList folders = MachineConfigFolders();
    // When no folder holds the file, the first folder's path is used; the store is read only, so
    // nothing is ever created there.
    QString fileName = folders.first() + u'/' + relative;
    for (const QString& folder : folders) {
        const QString candidate = folder + u'/' + relative;
        if (QFileInfo::exists(candidate)) {
            fileName = candidate;
            break;
        }
    }
    return std::unique_ptr<TRegistryIniFile>(new TRegistryIniFile(AKey, fileName, true));
}

QString TRegistryIniFile::KeyToRelativePath(const QString& AKey)
{
    const auto refuse = [&](const QString& AReason) {
        return EIniFileException(QStringLiteral("Invalid registry key \"%1\": %2").arg(AKey, AReason));
    };
    if (AKey.isEmpty())
        throw refuse(QStringLiteral("the key is empty"));
    if (AKey.startsWith(u'\\') || QDir::isAbsolutePath(AKey))
        throw refuse(QStringLiteral("the key must be relative to the user's root"));
    // Example: A\B\C splits into three segments and becomes "A/B/C.ini"; a doubled backslash
    // yields an empty segment and is refused.
    const QStringList segments = AKey.split(u'\\');
    for (const QString& segment : segments) {
        if (segment.isEmpty())
            throw refuse(QStringLiteral("it has an empty segment"));
        if (segment == u"." || segment == u"..")
            throw refuse(QStringLiteral("it has a \"%1\" segment").arg(segment));
        if (segment.contains(u'/'))
            throw refuse(QStringLiteral("segment \"%1\" holds a \"/\"").arg(segment));
        if (segment.contains(QChar(0)))
            throw refuse(QStringLiteral("it holds a null character"));
    }
    return segments.join(u'/') + QStringLiteral(".ini");
}

void TRegistryIniFile::CheckWritable() const
{
    if (FReadOnly)
        throw EIniFileException(QStringLiteral("Cannot write to registry key \"%1\": it is open for reading only").arg(FKey));
}

void TRegistryIniFile::Apply(TWrite AWrite)
{
    // The check comes before the base call, so a refused write leaves the content unchanged.
    CheckWritable();
    TIniFile::Apply(std::move(AWrite));
}

void TRegistryIniFile::UpdateFile()
{
    if (!HasPendingWrites())
        return;
    const QString folder = QFileInfo(FileName()).absolutePath();
    // mkpath creates every missing parent and also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw EFCreateError(QStringLiteral("Cannot create folder \"%1\" for registry key \"%2\"").arg(folder, FKey));
    TIniFile::UpdateFile();
}
