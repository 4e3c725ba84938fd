/*
 * Sets up the checker's dictionaries at start, saves its configuration at exit, and turns what
 * went wrong into words for the banner. Start tries the configuration saved under one per-user key
 * and falls back to opening every package of the dictionaries folder; the error of either step is
 * kept in FStartError. Problem reads that error together with the engine and dictionary state, so
 * each call gives the current picture. Save sets the ConfigSaved flag only after the checker has
 * saved, so a failed first save leaves the next start on the folder.
 */
#include "DemoSession.h"

#include "DemoSettings.h"

#include "SpellChecker/TQORSpellChecker.h"
#include "SpellUtils/TQORSpellDemoUtils.h"
#include "platform/Exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace {
// The per-user store of the checker's configuration (a registry-style key).
const QString KConfigKey = QStringLiteral("Software\\QorSpell\\Demo");
}

TDemoSession::TDemoSession(TQORSpellChecker& AChecker, const QString& ADictsFolder)
    : FChecker(AChecker), FDictsFolder(QDir::cleanPath(ADictsFolder))
{
}

void TDemoSession::Start(bool ARestore)
{
    // The flag guards the restore: before any successful save there is nothing under the key to
    // load.
    if (ARestore && QSettings().value(DemoSettings::ConfigSaved, false).toBool()) {
        try {
            FChecker.LoadConfigReg(KConfigKey, true);
            return;
        } catch (const Exception& e) {
            // A package that is gone or broken keeps the rest of the configuration; the user
            // learns which one failed.
            FStartError = QCoreApplication::translate("TDemoSession", "The saved configuration could not be restored completely: %1").arg(e.Message());
            // A partial restore that still left packages counts as done; with no package at all
            // the folder is read as if nothing had been saved, and its own error, if any, replaces
            // the restore message.
            if (FChecker.Files()->Count() > 0)
                return;
        }
    }
    OpenFolder();
}

void TDemoSession::OpenFolder()
{
    try {
        // A failure here is kept for Problem instead of leaving Start by an exception.
        FChecker.Files()->SetFromDir(FDictsFolder, QStringLiteral("*.oxt"), true);
        FChecker.OpenAll(false, TQORDictKinds::All());
    } catch (const Exception& e) {
        FStartError = e.Message();
    }
}

QString TDemoSession::Save()
{
    try {
        FChecker.SaveConfigReg(KConfigKey, true);
        QSettings().setValue(DemoSettings::ConfigSaved, true);
        return QString();
    } catch (const Exception& e) {
        return e.Message();
    }
}

QString TDemoSession::Problem() const
{
    auto tr = [](const char* AText) { return QCoreApplication::translate("TDemoSession", AText); };
    QStringList problems;
    if (!TQORSpellDemoUtils::IsSpellSupported())
        problems << tr("The spelling engine <b>libqorhunspell.so</b> could not be loaded, so no word is "
                       "checked or hyphenated. It belongs beside the library, in <b>%1</b>.")
                        .arg(TQORSpellDemoUtils::GetAppDir().toHtmlEscaped());
    // The checks go by cause: with no package the note about active dictionaries says nothing
    // useful, and without the engine it is left out too.
    if (FChecker.Files()->Count() == 0)
        problems << tr("No dictionary package (<b>*.oxt</b>) was found in <b>%1</b>: "
                       "add one with <b>Settings…</b>")
                        .arg(FDictsFolder.toHtmlEscaped());
    else if (TQORSpellDemoUtils::IsSpellSupported() && !FChecker.HasActiveDicts({TQORDictKind::dkSpell}))
        problems << tr("No spelling dictionary is active: choose one with <b>Settings…</b>");
    // Without the engine every dictionary fails to open for that one reason, said above.
    if (!FStartError.isEmpty() && TQORSpellDemoUtils::IsSpellSupported())
        problems << FStartError.toHtmlEscaped();
    // Joined with <br> because the banner shows rich text; with no problem the result is empty,
    // which hides the banner.
    return problems.join(QStringLiteral("<br>"));
}
