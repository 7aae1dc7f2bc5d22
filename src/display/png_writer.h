// The screen as a 640x480 8-bit paletted PNG whose pixel values are the
// colour indices.
#pragma once
#include <cstdint>
#include <string>

#include "display/screen.h"

namespace saturnchart {

// Returns false (and says why on stderr) when the file cannot be written.
bool writeScreenPng(const Screen& screen, const std::string& path);

// Any picture of colour indices in the screen's palette: width x height,
// row major.
bool writePalettedPng(const uint8_t* pixels, int width, int height, const std::string& path);

}  // namespace saturnchart
