#pragma once

#include <QByteArray>

// The batch text the splitter and the tool are measured on: Debian's copyright files, read in
// the order of their paths and cut after the last whole line within ABytes. Varied English with
// addresses, paths and numbers, the same on every machine with the same packages. Empty when
// there are none.
QByteArray BatchText(qsizetype ABytes = 4 * 1024 * 1024);
