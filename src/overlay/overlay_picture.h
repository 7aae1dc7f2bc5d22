// SPDX-License-Identifier: GPL-3.0-or-later
// The overlay's entry points for the front ends: the emulated screen scaled
// by a whole zoom, the overlay alone over transparency, both together, and
// the picture as an RGB PNG (rgb_png.h). A front end that keeps the
// overlay between frames uses OverlayPictureCache (overlay_cache.h).
#pragma once
#include "display/screen.h"
#include "overlay/overlay_scene.h"
#include "overlay/rgba_image.h"

namespace saturnchart {

// 640*zoom x 480*zoom, every emulated pixel a zoom x zoom block in its
// colour of the palette (16 colours, 0xRRGGBB), opaque.
RgbaImage scaledScreen(const Screen& screen, int zoom, const uint32_t* palette = kPalette);

// The overlay alone, 640*zoom x 480*zoom: alpha 255 where it draws, 0
// elsewhere, for a front end that blends it over its own screen picture.
RgbaImage overlayOnly(const OverlayScene& scene, int zoom);

// The screen with the overlay over it, opaque; in the night mode's colours
// when the scene asks for them.
RgbaImage screenWithOverlay(const Screen& screen, const OverlayScene& scene, int zoom);

}  // namespace saturnchart
