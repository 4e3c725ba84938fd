// The package's start-up and shutdown, in one place so their order is fixed: the process-wide
// class variables are defined here, before the object whose constructor fills them, so that
// they are initialised before it runs and destroyed after its destructor.
#include "Hunspell/TQORNHunspell.h"
#include "SpellEdit/TEditList.h"
#include "SpellEdit/TQORSpellEdit.h"
#include "SpellUtils/TQORSpellDemoUtils.h"
#include "SpellUtils/TQORWaveHighlight.h"

// The underline pattern cache is the first to start (empty) and the last to go.
QImage TQORWaveHighlight::FWave;
TColor TQORWaveHighlight::FColor = clBlack;

TQORNHunspell* TQORNHunspell::FInstance = nullptr;
std::unique_ptr<TQORSpellEdit::TEditList> TQORSpellEdit::FList;
bool TQORSpellDemoUtils::FIsSupported = false;
QString TQORSpellDemoUtils::FDllName;
QString TQORSpellDemoUtils::FAppDir;

namespace {

struct TQORSpellModule
{
    TQORSpellModule()
    {
        TQORNHunspell::Initialize();
        TQORSpellDemoUtils::SetEngineFacts(TQORNHunspell::IsSupported(), TQORNHunspell::GetDllName());
        TQORSpellDemoUtils::GetAppDir(); // while the working directory is the one we were loaded from
        TQORSpellEdit::Startup();
    }
    ~TQORSpellModule()
    {
        TQORSpellEdit::Shutdown();
        TQORNHunspell::Finalize();
        TQORSpellDemoUtils::SetEngineFacts(TQORSpellDemoUtils::IsSpellSupported(), QString());
        TQORWaveHighlight::Finalize();
    }
};

const TQORSpellModule module;

}
