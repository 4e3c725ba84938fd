// The tool links the package's non-visual part statically instead of loading the package library
// (src/CMakeLists.txt says why). This file is what the library's own start-up and widget half
// would otherwise give that part: the class variables of the engine binding and of the setup
// facts, the start-up that loads the engine, and the checker's painting, which has nothing to
// paint on here. In one file, like the library's start-up, so that the variables are initialised
// before the start-up object uses them.
#include "Hunspell/TQORNHunspell.h"
#include "SpellChecker/TQORSpellChecker.h"
#include "SpellUtils/TQORSpellDemoUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The folder the package library has beside an installed tool (or, in the build tree, the
// library output folder): the dictionaries folder is found there, as the library finds it beside
// itself. The tool's own folder when neither exists. Empty when the tool's file is unknown (no
// /proc): GetAppDir then finds the folder of the code as in the library, and the start-up below
// tries no engine by full path unless that folder is absolute.
QString PackageLibraryFolder()
{
    const QString tool = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (tool.isEmpty())
        return QString();
    const QString toolDir = QFileInfo(tool).absolutePath();
    for (const char* relative : {QORSPELL_TOOL_TO_LIBDIR, QORSPELL_TOOL_TO_BUILD_LIBDIR}) {
        const QString candidate = QDir::cleanPath(toolDir + QLatin1Char('/') + QLatin1String(relative));
        if (QFileInfo(candidate).isDir())
            return candidate;
    }
    return toolDir;
}

}

TQORNHunspell* TQORNHunspell::FInstance = nullptr;
bool TQORSpellDemoUtils::FIsSupported = false;
QString TQORSpellDemoUtils::FDllName;
QString TQORSpellDemoUtils::FAppDir = PackageLibraryFolder();

// The tool attaches no edit widgets, so no spell link ever asks its checker to paint.
void TQORSpellChecker::DoDraw(QPainter*, int, int, const QRect*, TQORSpellAreas&)
{
}

namespace {

struct TToolPackageStartup
{
    TToolPackageStartup()
    {
        TQORNHunspell::Initialize();
        // The bare name is looked up through the RUNPATH of whoever calls dlopen: where a library
        // interposes dlopen (a sanitizer runtime, say), that is not the tool's, and the library
        // folder beside the tool is tried by full path, as the package library tries its own.
        const QString folder = TQORSpellDemoUtils::GetAppDir();
        const QString besideTool = folder + QLatin1Char('/') + TQORNHunspell::GetDllName();
        if (!TQORNHunspell::IsSupported() && QDir::isAbsolutePath(folder) && QFileInfo::exists(besideTool))
            TQORNHunspell::InitializeFrom(QFile::encodeName(besideTool));
        TQORSpellDemoUtils::SetEngineFacts(TQORNHunspell::IsSupported(), TQORNHunspell::GetDllName());
    }
    ~TToolPackageStartup()
    {
        TQORNHunspell::Finalize();
        TQORSpellDemoUtils::SetEngineFacts(TQORSpellDemoUtils::IsSpellSupported(), QString());
    }
};

const TToolPackageStartup startup;

}
