// SPDX-License-Identifier: GPL-3.0-or-later
// The screen as a 640x480 8-bit paletted PNG whose pixel values are the
// colour indices; its palette the screen's 16 colours (kPalette) or those
// given (the night mode's, shownPalette(true)).
#pragma once
#include <cstdint>
#include <string>

#include "display/screen.h"

namespace saturnchart {

// Written whole or not at all (writeWholeFile); "-" is standard output.
// Returns false, and says on stderr which file and why (nothing for a closed
// pipe), when the file cannot be written.
bool writeScreenPng(const Screen& screen, const std::string& path,
                    const uint32_t* palette = kPalette);

// Any picture of colour indices in the screen's palette: width x height,
// row major.
bool writePalettedPng(const uint8_t* pixels, int width, int height, const std::string& path,
                      const uint32_t* palette = kPalette);

// The PNG's bytes of such a picture; false only when memory runs out.
bool encodePalettedPng(const uint8_t* pixels, int width, int height, std::string& bytes,
                       const uint32_t* palette = kPalette);
// The PNG's bytes of an 8-bit RGB picture (3 bytes a pixel, row major);
// false only when memory runs out.
bool encodeRgbPng(const uint8_t* rgb, int width, int height, std::string& bytes);
// Encoded PNG bytes written whole or not at all (writeWholeFile); "-" is
// standard output. False, said on stderr (which file and why), when they
// cannot be written or were not encoded (out of memory).
bool writePngBytes(bool encoded, const std::string& bytes, const std::string& path);

}  // namespace saturnchart
