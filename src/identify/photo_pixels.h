// SPDX-License-Identifier: GPL-3.0-or-later
// Decoded pixels of 8 or 16 bits into a Photo (shared by the readers).
#pragma once
#include <cstdint>

#include "identify/photo.h"

namespace saturnchart {

struct PixelSamples {
  int width = 0, height = 0;
  int channels = 1;                // 1 grey, 3 colour (alpha already left out)
  int bits = 8;                    // 8 or 16
  bool bigEndian = true;           // for 16 bits
  const uint8_t* bytes = nullptr;  // rows from the top, no padding
};

// Fills width, height, level (mean of the channels), saturation (255 or
// 65535), rgb (8-bit: the samples; 16-bit: their high bytes, stretched
// later) and needsStretch.
void photoFromSamples(const PixelSamples& samples, Photo& photo);

// Makes photo.rgb from photo.level: black at background, a square-root
// stretch up to white at white (levels).
void stretchPhoto(Photo& photo, float background, float white);

}  // namespace saturnchart
