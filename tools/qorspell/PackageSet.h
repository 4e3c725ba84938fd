#pragma once

#include "CliOptions.h"

class TQORSpellChecker;

// Gives the checker the packages the command line names (or the default folder's), each
// opened on its own so that an error names the package it comes from. With AActivate every
// dictionary is activated. Raises CliError.
void LoadPackages(TQORSpellChecker& AChecker, const CliOptions& AOptions, bool AActivate);
