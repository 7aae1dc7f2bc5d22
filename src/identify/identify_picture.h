// SPDX-License-Identifier: GPL-3.0-or-later
// The photograph with its labels in the overlay's style: a ring and the name
// in the moon's colour beside each moon, stars marked as stars, unknown
// sources ringed in grey, north and east arrows in a corner.
#pragma once
#include "identify/identify_run.h"
#include "overlay/rgba_image.h"

namespace saturnchart {

// The labelled picture (opaque), as large as the photograph.
RgbaImage identificationPicture(const Identification& id);

}  // namespace saturnchart
