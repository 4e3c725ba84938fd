#pragma once

#include "qorspell_export.h"

#include <QString>
#include <functional>

class QWidget;

// The two places where the settings form talks to the user through a window of its own: the
// file chooser and the error box. Tests (and an application that wants its own file dialog)
// replace them; an empty function means the default.
struct QORSPELL_AUTOTEST_EXPORT TQORConfigFormSeams
{
    // What the form asks the file chooser for.
    struct TFileRequest
    {
        QString Directory;     // where to start: the dialog's InitialDir
        QString FileName;      // preselected: the last chosen file, or the entry being re-pointed
        QString Filter;        // "Dictionary files (*.oxt)"
        QString DefaultSuffix; // "oxt"
    };
    // Returns the chosen path, or an empty string when the user cancels.
    using TChooseFile = std::function<QString(QWidget* AParent, const TFileRequest& ARequest)>;
    // Shows an error of a user action; the form goes on afterwards.
    using TShowError = std::function<void(QWidget* AParent, const QString& AMessage)>;

    static TChooseFile ChooseFile;
    static TShowError ShowError;

    // The defaults: a QFileDialog for one existing file, and QMessageBox::critical.
    static QString DefaultChooseFile(QWidget* AParent, const TFileRequest& ARequest);
    static void DefaultShowError(QWidget* AParent, const QString& AMessage);
};
