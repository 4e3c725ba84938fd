// Runs the setup utilities in a process of its own, so a test can choose which package copy
// (and so which engine and folders) it sees.
#include "SpellUtils/TQORSpellDemoUtils.h"

#include <QTextStream>
#include <cstring>

int main(int argc, char** argv)
{
    QTextStream out(stdout);
    if (argc > 1 && std::strcmp(argv[1], "checkdll") == 0) {
        TQORSpellDemoUtils::CheckDLL();
        out << "returned\n";
        return 3;
    }
    out << "supported=" << int(TQORSpellDemoUtils::IsSpellSupported()) << '\n'
        << "appdir=" << TQORSpellDemoUtils::GetAppDir() << '\n'
        << "dicts=" << TQORSpellDemoUtils::DefaultDictsFolder() << '\n';
    return 0;
}
