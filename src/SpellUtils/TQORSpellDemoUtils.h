#pragma once

#include "qorspell_export.h"

#include <QString>

// Class operations for applications that start up: is the engine there, stop with a message
// when it is not, where is the package, where are the dictionaries.
class QORSPELL_EXPORT TQORSpellDemoUtils
{
public:
    TQORSpellDemoUtils() = delete;

    static bool IsSpellSupported();
    // Returns when the engine is loaded; otherwise tells the user and ends the process.
    static void CheckDLL();
    // The folder of the package's library file, without a trailing separator.
    static QString GetAppDir();
    // The first existing of: <app>/dictionaries, <app>/../../../../dictionaries, the recorded
    // installation folder's dictionaries; else GetAppDir().
    static QString DefaultDictsFolder();

    // The machine-wide store where the installation folder is recorded.
    static const char* const InstallKey;       // "SOFTWARE\\Quorvane\\QOR-Tools 2025"
    static const char* const InstallRootValue; // "RootPath"

    // Engine facts, handed over once by the package start-up (and emptied at shutdown).
    static void SetEngineFacts(bool AIsSupported, const QString& ADllName);

private:
    static QString InstallFolder();

    static bool FIsSupported;
    static QString FDllName;
    static QString FAppDir;
};
