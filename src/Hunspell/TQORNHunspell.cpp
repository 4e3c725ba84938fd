#include "Hunspell/TQORNHunspell.h"

#include "Hunspell/EQORNHunspell.h"

#include <dlfcn.h>
#include <memory>

namespace {
const char* const KDllName = "libqorhunspell.so";
const char* const KDllNotFound = "Hunspell dll not found";
}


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

void TQORNHunspell::Initialize()
{
    InitializeFrom(QByteArray(KDllName));
    if (FInstance)
        return;
    // The loader applies the RUNPATH of whoever calls dlopen; a library that interposes dlopen
    // (a sanitizer runtime, say) hides ours, so the package's own folder is also tried by name.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&TQORNHunspell::Initialize), &info) && info.dli_fname) {
        QByteArray folder(info.dli_fname);
        folder.truncate(folder.lastIndexOf('/') + 1);
        if (!folder.isEmpty())
            InitializeFrom(folder + KDllName);
    }
}

void TQORNHunspell::InitializeFrom(const QByteArray& ALibrary)
{
    if (FInstance)
        return;
    std::unique_ptr<TQORNHunspell> binding(new TQORNHunspell);
    // A bare name takes the normal search: LD_LIBRARY_PATH, our own RUNPATH ($ORIGIN), the system.
    binding->FHandle = dlopen(ALibrary.constData(), RTLD_NOW | RTLD_LOCAL);
    bool failed = binding->FHandle == nullptr;

    // Field order; once one is missing the rest are not looked up, the library is not used at all.
    auto resolve = [&](auto& field, const char* name) {
        using Fn = std::remove_reference_t<decltype(field)>;
        field = nullptr;
        if (failed)
            return;
        field = reinterpret_cast<Fn>(dlsym(binding->FHandle, name));
        failed = field == nullptr;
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

    if (!failed) {
        FInstance = binding.release();
        return;
    }
    if (binding->FHandle)
        dlclose(binding->FHandle);
}

void TQORNHunspell::Finalize()
{
    if (!FInstance)
        return;
    dlclose(FInstance->FHandle);
    delete FInstance;
    FInstance = nullptr;
}
