#pragma once

#include "TCliOptions.h"

#include <QList>

class TQORDictionary;
class TQORSpellChecker;

// How far LoadPackages goes with the dictionaries of each package.
enum class TActivation {
    None,      // the packages open, their dictionaries stay inactive
    All,       // every dictionary is activated; the engine may refuse some
    AllUsable, // as All, and a dictionary that the engine refuses is an error
    // As AllUsable for the spelling dictionaries; the hyphenation ones stay inactive, as
    // checking text never asks them, and loading their patterns would take a fifth of the
    // start-up.
    SpellingUsable,
};

// Gives the checker the packages the command line names (or the default folder's), each
// opened on its own so that an error names the package it comes from, and activates the
// dictionaries that -d chooses (all without it). Returns the chosen dictionaries. Raises
// ECliError, and the library's exceptions, whose messages name the package.
QList<TQORDictionary*> LoadPackages(TQORSpellChecker& AChecker, const TCliOptions& AOptions, TActivation AActivation);

// Active but without an engine handle outside design mode: the engine refused the data.
bool IsRefused(const TQORDictionary* ADict);
