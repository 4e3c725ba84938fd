#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace QorPack {

enum class TZipMethod { Deflate, Store };

// A zip archive holding AEntries (name, bytes) in this order, built in memory.
// Names are written as given (UTF-8), unchecked: "../x" and the like are allowed on purpose.
// Entry times are fixed, so equal input gives byte-identical archives. Raises EFCreateError.
QByteArray MakeZip(const QList<QPair<QString, QByteArray>>& AEntries, TZipMethod AMethod = TZipMethod::Deflate);

} // namespace QorPack
