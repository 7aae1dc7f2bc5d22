// SPDX-License-Identifier: GPL-3.0-or-later
// Test helpers: a file's bytes, and a PNG read back as its header, palette
// and 8-bit samples (1 a pixel for a paletted picture, 3 for RGB).
#pragma once
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace saturnchart {

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct PngFile {
  png_uint_32 width = 0, height = 0;
  int bitDepth = 0, colourType = 0;
  std::vector<png_color> palette;
  std::vector<uint8_t> samples;  // row major; empty unless 8-bit paletted or RGB
  // The RGB picture's pixel as 0xRRGGBB.
  uint32_t rgbAt(int x, int y) const {
    const size_t i = (size_t(y) * width + size_t(x)) * 3;
    return uint32_t(samples[i]) << 16 | uint32_t(samples[i + 1]) << 8 | samples[i + 2];
  }
};

// The PNG read from an open file; an empty record when it is not one.
inline PngFile readPngFrom(FILE* in) {
  PngFile image;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return PngFile{};
  }
  png_init_io(png, in);
  png_read_info(png, info);
  int interlace, compression, filter;
  png_get_IHDR(png, info, &image.width, &image.height, &image.bitDepth, &image.colourType,
               &interlace, &compression, &filter);
  png_colorp palette = nullptr;
  int entries = 0;
  if (png_get_PLTE(png, info, &palette, &entries) & PNG_INFO_PLTE)
    image.palette.assign(palette, palette + entries);
  const int channels = image.colourType == PNG_COLOR_TYPE_PALETTE ? 1
                       : image.colourType == PNG_COLOR_TYPE_RGB   ? 3
                                                                  : 0;
  if (channels > 0 && image.bitDepth == 8) {
    const size_t rowBytes = size_t(image.width) * size_t(channels);
    image.samples.resize(rowBytes * image.height);
    for (png_uint_32 y = 0; y < image.height; ++y)
      png_read_row(png, image.samples.data() + size_t(y) * rowBytes, nullptr);
    png_read_end(png, nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

// An empty record when the file is missing or not a PNG.
inline PngFile readPngFile(const std::string& path) {
  FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return PngFile{};
  PngFile image = readPngFrom(in);
  std::fclose(in);
  return image;
}

}  // namespace saturnchart
