#pragma once

#include <QString>

class TMainWindow;

// Renders the main window, the settings dialog and the spelling window (on its first error)
// into PNG files of a folder. Returns why it failed, or an empty string.
namespace Screenshots {
QString Write(TMainWindow& AWindow, const QString& AFolder);
}
