#pragma once

#include <QTextStream>

// Writes out AOut, standard output and standard error, and ends the process with AStatus
// without destroying what it holds. For commands that have written everything: tearing down a
// loaded dictionary only frees memory, which the system takes back faster.
[[noreturn]] void ExitNow(int AStatus, QTextStream& AOut);
