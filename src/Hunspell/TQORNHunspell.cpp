#include "Hunspell/TQORNHunspell.h"

#include "Hunspell/EQORNHunspell.h"

#include <QFile>
#include <QLoggingCategory>

#include <dlfcn.h>
#include <memory>

namespace {

const char* const KDllName = "libqorhunspell.so";
const char* const KDllNotFound = "Hunspell dll not found";

// Start-up stays silent unless asked: QT_LOGGING_RULES="qorspell.engine.debug=true" tells which
// engine was loaded, or why none was.
Q_LOGGING_CATEGORY(lcEngine, "qorspell.engine", QtWarningMsg)

QString TakeDlError()
{
    const char* text = dlerror();
    return text ? QString::fromLocal8Bit(text) : QString();
}

// The folder of the file that holds this code, with its trailing slash; empty when unknown.
QByteArray PackageFolder()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&TQORNHunspell::Initialize), &info) || !info.dli_fname)
        return QByteArray();
    QByteArray folder(info.dli_fname);
    folder.truncate(folder.lastIndexOf('/') + 1);
    return folder;
}

} // namespace


QString TQORNHunspell::GetDllName()
{
    return QString::fromLatin1(KDllName);
}

bool TQORNHunspell::IsSupported()
{
    return FInstance != nullptr;
}

TQORNHunspell* TQORNHunspell::Get()
{
    if (!FInstance)
        throw EQORNHunspell(QString::fromLatin1(KDllNotFound));
    return FInstance;
}

QString TQORNHunspell::GetLoadError()
{
    return LoadError();
}

// Written during the package's start-up and shutdown: a function-local variable is constructed
// by the first of them and so destroyed after the last.
QString& TQORNHunspell::LoadError()
{
    static QString text;
    return text;
}

void TQORNHunspell::Initialize()
{
    if (FInstance)
        return;
    // A bare name takes the normal search: LD_LIBRARY_PATH, our own RUNPATH ($ORIGIN), the system.
    QByteArray library(KDllName);
    if (!Load(library)) {
        // The loader applies the RUNPATH of whoever calls dlopen; a library that interposes
        // dlopen (a sanitizer runtime, say) hides ours, so the package's own folder is tried by
        // full path. Only then: an engine that was found but is incomplete stays unused.
        const QByteArray folder = PackageFolder();
        if (!folder.isEmpty() && QFile::exists(QString::fromLocal8Bit(folder + KDllName))) {
            library = folder + KDllName;
            Load(library);
        }
    }
    ReportLoad(library);
}

void TQORNHunspell::InitializeFrom(const QByteArray& ALibrary)
{
    if (FInstance)
        return;
    Load(ALibrary);
    ReportLoad(ALibrary);
}

bool TQORNHunspell::Load(const QByteArray& ALibrary)
{
    std::unique_ptr<TQORNHunspell> binding(new TQORNHunspell);
    dlerror(); // a message left from elsewhere must not pass for ours
    binding->FHandle = dlopen(ALibrary.constData(), RTLD_NOW | RTLD_LOCAL);
    if (binding->FHandle == nullptr) {
        LoadError() = TakeDlError();
        return false;
    }

    // Field order; once one is missing the rest are not looked up, the library is not used at all.
    bool failed = false;
    auto resolve = [&](auto& field, const char* name) {
        using Fn = std::remove_reference_t<decltype(field)>;
        field = nullptr;
        if (failed)
            return;
        field = reinterpret_cast<Fn>(dlsym(binding->FHandle, name));
        if (field == nullptr) {
            failed = true;
            LoadError() = TakeDlError();
        }
    };
    resolve(binding->HunspellInit, "HunspellInit");
    resolve(binding->HunspellFree, "HunspellFree");
    resolve(binding->HunspellSpell, "HunspellSpell");
    resolve(binding->HunspellSuggest, "HunspellSuggest");
    resolve(binding->HunspellAnalyze, "HunspellAnalyze");
    resolve(binding->HunspellStem, "HunspellStem");
    resolve(binding->HunspellGenerate, "HunspellGenerate");
    resolve(binding->HunspellAdd, "HunspellAdd");
    resolve(binding->HunspellAddWithAffix, "HunspellAddWithAffix");
    resolve(binding->HyphenInit, "HyphenInit");
    resolve(binding->HyphenFree, "HyphenFree");
    resolve(binding->HyphenHyphenate, "HyphenHyphenate");

    if (failed) {
        dlclose(binding->FHandle);
        return true;
    }
    LoadError().clear();
    FInstance = binding.release();
    return true;
}

void TQORNHunspell::ReportLoad(const QByteArray& ALibrary)
{
    if (!FInstance) {
        qCDebug(lcEngine, "Engine not loaded: %s", qUtf8Printable(LoadError()));
        return;
    }
    Dl_info info{};
    const bool located = dladdr(reinterpret_cast<void*>(FInstance->HunspellInit), &info) && info.dli_fname;
    qCDebug(lcEngine, "Engine loaded from %s", located ? info.dli_fname : ALibrary.constData());
}

void TQORNHunspell::Finalize()
{
    LoadError().clear();
    if (!FInstance)
        return;
    dlclose(FInstance->FHandle);
    delete FInstance;
    FInstance = nullptr;
}
