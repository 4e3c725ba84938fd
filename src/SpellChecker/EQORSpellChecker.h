#pragma once

#include "platform/Exception.h"
#include "qorspell_export.h"

// Errors of the spell checking components.
class QORSPELL_EXPORT EQORSpellChecker : public Exception
{
public:
    using Exception::Exception;
};
