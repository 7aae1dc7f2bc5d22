// A picture as an 8-bit RGB PNG.
#pragma once
#include <string>

#include "overlay/rgba_image.h"

namespace saturnchart {

// The alpha channel is left out. False, said on stderr, when the file cannot
// be written.
bool writeRgbPng(const RgbaImage& image, const std::string& path);

}  // namespace saturnchart
