#pragma once

#include "qorhunspell.h"
#include "qorspell_export.h"

#include <QString>

// The binding to the engine library: loaded once when the package starts, its twelve entry
// points resolved all or nothing. Everything else reaches the engine through Get().
class QORSPELL_EXPORT TQORNHunspell
{
public:
    using THyphen = ::THyphen;
    using PHyphen = ::THyphen*;

    static QString GetDllName();
    static bool IsSupported();
    // The loaded binding; raises EQORNHunspell "Hunspell dll not found" when there is none.
    static TQORNHunspell* Get();
    // Why the engine is not loaded, for diagnostics: the loader's message (dlerror) for the last
    // library tried, which names a missing file, a missing dependency or the first entry point
    // the library lacks. Empty while the engine is loaded and after Finalize.
    static QString GetLoadError();

    // Run by the package's start-up and shutdown.
    static void Initialize();
    static void Finalize();
    // Initialize from a given library name or path, for tools and tests that load another
    // build of the engine; does nothing while a binding is loaded.
    static void InitializeFrom(const QByteArray& ALibrary);

    THunspellInit HunspellInit = nullptr;
    THunspellFree HunspellFree = nullptr;
    THunspellSpell HunspellSpell = nullptr;
    THunspellList HunspellSuggest = nullptr;
    THunspellList HunspellAnalyze = nullptr;
    THunspellList HunspellStem = nullptr;
    THunspellGenerate HunspellGenerate = nullptr;
    THunspellAdd HunspellAdd = nullptr;
    THunspellAddWithAffix HunspellAddWithAffix = nullptr;
    THyphenInit HyphenInit = nullptr;
    THyphenFree HyphenFree = nullptr;
    THyphenHyphenate HyphenHyphenate = nullptr;

private:
    TQORNHunspell() = default;

    // Loads ALibrary and resolves the entry points; false only when the loader could not open
    // the library at all.
    static bool Load(const QByteArray& ALibrary);
    static void ReportLoad(const QByteArray& ALibrary);
    static QString& LoadError();

    void* FHandle = nullptr;
    static TQORNHunspell* FInstance; // defined with the package start-up
};
