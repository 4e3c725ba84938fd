// Reports what the package's start-up made of the engine, in a process of its own, so a test
// can choose the folders and preloads that start-up sees.
#include "Hunspell/TQORNHunspell.h"

#include <QTextStream>

#include <dlfcn.h>

int main()
{
    QTextStream out(stdout);
    out << "supported=" << int(TQORNHunspell::IsSupported()) << '\n';
    if (TQORNHunspell::IsSupported()) {
        Dl_info info{};
        if (dladdr(reinterpret_cast<void*>(TQORNHunspell::Get()->HunspellInit), &info) && info.dli_fname)
            out << "engine=" << info.dli_fname << '\n';
    }
    out << "error=" << TQORNHunspell::GetLoadError() << '\n';
    return 0;
}
