#pragma once

#include <cstdint>

// A colour as 0x00BBGGRR (red in the low byte). Values with the top byte 0xFF are system
// colours, resolved through the application palette.
using TColor = uint32_t;
