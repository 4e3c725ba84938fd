#pragma once

#include "platform/Exception.h"
#include "qorspell_export.h"

// Raised when the engine library is needed but was not loaded at start-up.
class QORSPELL_EXPORT EQORNHunspell : public Exception
{
public:
    using Exception::Exception;
};
