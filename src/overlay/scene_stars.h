// SPDX-License-Identifier: GPL-3.0-or-later
// The field stars of the overlay's scene: where the chart has them at its
// last full step (Saturn's place of that step, JPL's DE405 Saturn in either
// model), inside the field box and, while the eyepiece view is shown, inside
// its true field.
#pragma once
#include "chart/program_state.h"
#include "overlay/overlay_scene.h"

namespace saturnchart {

// Fills scene.stars, brightest first. The stars of the field are looked up
// (stars/star_field.h) only when the full step or the field's size changes;
// the lookup is kept per thread between calls.
void addSceneStars(const ProgramState& state, OverlayScene& scene);

}  // namespace saturnchart
