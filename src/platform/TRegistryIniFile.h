#pragma once

#include "platform/TIniFile.h"
#include "qorspell_export.h"

#include <memory>

// A registry key, kept as an INI file: key "Software\Acme\App" of the current user is the file
// <user config folder>/Software/Acme/App.ini, each of the key's subkeys a section of it. The
// user's store is opened for writing by default, and created on the first UpdateFile with the
// folders it needs; opened for reading only, a missing key reads as empty and is never created.
// The machine-wide store is the same layout in the system configuration folders, read only.
class QORSPELL_EXPORT TRegistryIniFile : public TIniFile
{
public:
    enum class TAccess { Full, Read };

    explicit TRegistryIniFile(const QString& AKey, TAccess AAccess = TAccess::Full);
    ~TRegistryIniFile() override;

    // The key in the system configuration folders ($XDG_CONFIG_DIRS, by default /etc/xdg):
    // the first folder that holds it wins; read only.
    static std::unique_ptr<TRegistryIniFile> OpenMachine(const QString& AKey);

    // The key's file below a configuration folder: "Software/Acme/App.ini". Raises
    // EIniFileException for a key that is empty or absolute, or that has a segment that is
    // empty, "." or "..", or holds "/" or a null character.
    static QString KeyToRelativePath(const QString& AKey);

    const QString& Key() const { return FKey; }
    bool ReadOnly() const { return FReadOnly; }

    void UpdateFile() override;

protected:
    // Refuses every write to a key opened for reading only.
    void Apply(TWrite AWrite) override;

private:
    TRegistryIniFile(const QString& AKey, const QString& AFileName, bool AReadOnly);
    void CheckWritable() const;

    QString FKey;
    bool FReadOnly;
};
