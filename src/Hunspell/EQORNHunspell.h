#pragma once

#include "platform/Exception.h"

// Raised when the engine library is needed but was not loaded at start-up.
class EQORNHunspell : public Exception
{
public:
    using Exception::Exception;
};
