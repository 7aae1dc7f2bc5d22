// SPDX-License-Identifier: GPL-3.0-or-later
// A text that two layouts share exactly when they draw the same: for a front
// end that redraws its overlay picture only when it changed.
#pragma once
#include <string>

#include "overlay/overlay_layout.h"

namespace saturnchart {

std::string layoutKey(const OverlayLayout& layout);

}  // namespace saturnchart
