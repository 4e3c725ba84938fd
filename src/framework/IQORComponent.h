#pragma once

#include "qorspell_export.h"

#include <QObject>
#include <cstdint>

// Identifies the maker's components and the package they come from.
class QORSPELL_EXPORT IQORComponent
{
public:
    virtual ~IQORComponent() = default;
    virtual uint8_t getQORPackage() = 0;
};

#define IQORComponent_iid "{42DEE038-9F98-4CA3-9734-F770483E97FF}"
Q_DECLARE_INTERFACE(IQORComponent, IQORComponent_iid)
