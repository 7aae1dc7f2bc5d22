// SPDX-License-Identifier: GPL-3.0-or-later
// A picture as an 8-bit RGB PNG.
#pragma once
#include <string>

#include "overlay/rgba_image.h"

namespace saturnchart {

// The alpha channel is left out. Written whole or not at all
// (writeWholeFile); "-" is standard output. False, said on stderr (which file
// and why), when it cannot be written.
bool writeRgbPng(const RgbaImage& image, const std::string& path);

}  // namespace saturnchart
