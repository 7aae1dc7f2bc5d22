// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/screen.h"

namespace saturnchart {

// Pixels hold positions in this table: clearing writes 0, black, and text is drawn in 15, white.
const uint32_t kPalette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

}  // namespace saturnchart
