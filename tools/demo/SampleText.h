#pragma once

#include <QString>

// The demo's starting texts: a few misspellings in each widget, so that underlines show at once.
namespace SampleText {
QString Subject();
QString Letter();      // plain text
QString ReleaseNotes(); // HTML
}
