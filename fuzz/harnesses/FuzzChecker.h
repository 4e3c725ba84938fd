#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class TQORSpellChecker;

// Checkers for the harnesses whose package files never touch the disk: every file a checker
// opens gets its bytes from a function of its name. A hostile configuration can name any path
// (a device, a pipe), and the fuzzer must not read those.
namespace FuzzChecker {

using TFileBytes = std::function<QByteArray(const QString& AFileName)>;

// Opening a file of AChecker reads the bytes that AFileBytes gives for its name.
void ServeFromMemory(TQORSpellChecker& AChecker, TFileBytes AFileBytes);

// Two small packages: "a.oxt" (org.fuzz.a: en_US spelling, hyph_en hyphenation) and "b.oxt"
// (org.fuzz.b: de_DE spelling); any other name gives bytes that are no package.
QByteArray StandardFile(const QString& AFileName);

// "name=1" (open) or "name=0" per file item, in collection order.
QStringList FileStates(const TQORSpellChecker& AChecker);
// The full ids of the active dictionaries, in the set's order.
QStringList ActiveIds(const TQORSpellChecker& AChecker);

} // namespace FuzzChecker
