#pragma once

#include "CliOptions.h"

#include <QTextStream>

// Each returns the process exit status; package problems are raised as CliError.
int RunCheck(const CliOptions& AOptions, QTextStream& AOut);
int RunWordCommand(const CliOptions& AOptions, QTextStream& AOut);
int RunList(const CliOptions& AOptions, QTextStream& AOut);
int RunPack(const CliOptions& AOptions, QTextStream& AOut);
