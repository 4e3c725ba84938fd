#pragma once

#include "platform/Exception.h"

// Errors of the spell checking components.
class EQORSpellChecker : public Exception
{
public:
    using Exception::Exception;
};
