#include "SpellUtils/TQORSpellDemoUtils.h"

#include "platform/Exception.h"
#include "platform/TRegistryIniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

namespace {
QString JoinPath(const QString& ALeft, const QString& ARight)
{
    return ALeft.endsWith(QLatin1Char('/')) ? ALeft + ARight : ALeft + QLatin1Char('/') + ARight;
}
}

const char* const TQORSpellDemoUtils::InstallKey = "SOFTWARE\\Quorvane\\QOR-Tools 2025";
const char* const TQORSpellDemoUtils::InstallRootValue = "RootPath";

bool TQORSpellDemoUtils::IsSpellSupported()
{
    return FIsSupported;
}

void TQORSpellDemoUtils::SetEngineFacts(bool AIsSupported, const QString& ADllName)
{
    FIsSupported = AIsSupported;
    FDllName = ADllName;
}

// Found once, at start-up: the loader may have found the library through a relative path,
// which only means the right folder before the process changes its working directory.
QString TQORSpellDemoUtils::GetAppDir()
{
    if (FAppDir.isEmpty()) {
        Dl_info info{};
        FAppDir = dladdr(reinterpret_cast<void*>(&TQORSpellDemoUtils::GetAppDir), &info) && info.dli_fname
                      ? QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath()
                      : QCoreApplication::applicationDirPath();
    }
    return FAppDir;
}

QString TQORSpellDemoUtils::DefaultDictsFolder()
{
    const QString appDir = GetAppDir();
    for (const QString& candidate : {appDir + QLatin1String("/dictionaries"), appDir + QLatin1String("/../../../../dictionaries")})
        if (QFileInfo(candidate).isDir()) // follows symbolic links
            return candidate;
    const QString root = InstallFolder();
    if (!root.isEmpty()) {
        const QString candidate = JoinPath(root, QLatin1String("dictionaries"));
        if (QFileInfo(candidate).isDir())
            return candidate;
    }
    return appDir;
}

// A value of a registry key lives in the key's parent store, in the section named after the
// key's last segment (each subkey is a section of its parent).
QString TQORSpellDemoUtils::InstallFolder()
{
    const QString key = QString::fromLatin1(InstallKey);
    const qsizetype cut = key.lastIndexOf(QLatin1Char('\\'));
    // A record that cannot be read is no record: the candidate is then empty.
    try {
        const std::unique_ptr<TRegistryIniFile> store = TRegistryIniFile::OpenMachine(key.left(cut));
        return store ? store->ReadString(key.mid(cut + 1), QString::fromLatin1(InstallRootValue), QString()) : QString();
    } catch (const Exception&) {
        return QString();
    }
}
