#pragma once

#include "CliOptions.h"

#include <QTextStream>

// Each returns the process exit status; package problems are raised as CliError.
int RunCheck(const CliOptions& AOptions, QTextStream& AOut);
int RunWordCommand(const CliOptions& AOptions, QTextStream& AOut);
int RunList(const CliOptions& AOptions, QTextStream& AOut);
int RunPack(const CliOptions& AOptions, QTextStream& AOut);
// -a: the ispell pipe protocol on standard input and output.
int RunPipe(const CliOptions& AOptions, QTextStream& AOut);

// "0.1"
QString ToolVersion();
// What -vv prints and -a starts with: editors recognise an ispell-like program by it.
QString IspellVersionLine();
