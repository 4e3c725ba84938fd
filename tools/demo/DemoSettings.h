#pragma once

#include <QString>

// The demo's own preferences (QSettings keys), beside the checker's configuration, which the
// checker saves itself.
namespace DemoSettings {
inline const QString ConfigSaved = QStringLiteral("checker/saved");
inline const QString LiveSpellColor = QStringLiteral("checker/liveSpellColor");
inline const QString Geometry = QStringLiteral("window/geometry");
inline const QString CurrentTab = QStringLiteral("window/tab");
inline const QString CheckAsYouType = QStringLiteral("options/checkAsYouType");
inline const QString IgnoreUpperCase = QStringLiteral("options/ignoreUpperCase");
inline const QString IgnoreNumbers = QStringLiteral("options/ignoreNumbers");
inline const QString IgnoreUrls = QStringLiteral("options/ignoreUrls");
}
