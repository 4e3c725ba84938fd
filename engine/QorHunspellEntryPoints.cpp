// placeholder, replaced by the engine implementation
#include "qorhunspell.h"
