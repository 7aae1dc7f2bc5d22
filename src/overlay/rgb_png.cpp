// SPDX-License-Identifier: GPL-3.0-or-later
#include "overlay/rgb_png.h"

#include <vector>

#include "display/png_writer.h"

namespace saturnchart {

bool writeRgbPng(const RgbaImage& image, const std::string& path) {
  // The sizes are widened before multiplying, so the product is not computed in int.
  std::vector<uint8_t> rgb(size_t(image.width) * size_t(image.height) * 3);
  for (size_t i = 0, n = size_t(image.width) * size_t(image.height); i < n; ++i) {
    // Colour is copied as stored, without blending by alpha: a transparent black pixel comes out
    // black.
    rgb[i * 3] = image.rgba[i * 4];
    rgb[i * 3 + 1] = image.rgba[i * 4 + 1];
    rgb[i * 3 + 2] = image.rgba[i * 4 + 2];
  }
  std::string bytes;
  const bool encoded = encodeRgbPng(rgb.data(), image.width, image.height, bytes);
  return writePngBytes(encoded, bytes, path);
}

}  // namespace saturnchart
