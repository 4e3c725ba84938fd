#pragma once

#include "TCliOptions.h"

#include <QTextStream>

// Each returns the process exit status; package problems are raised as ECliError. RunCheck
// ends the process itself with that status once it has written everything (ExitNow).
int RunCheck(const TCliOptions& AOptions, QTextStream& AOut);
int RunWordCommand(const TCliOptions& AOptions, QTextStream& AOut);
int RunList(const TCliOptions& AOptions, QTextStream& AOut);
int RunPack(const TCliOptions& AOptions, QTextStream& AOut);
// -a: the ispell pipe protocol on standard input and output.
int RunPipe(const TCliOptions& AOptions, QTextStream& AOut);

// "0.1"
QString ToolVersion();
// What -vv prints and -a starts with: editors recognise an ispell-like program by it.
QString IspellVersionLine();
