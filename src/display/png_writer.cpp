// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <iostream>

#include "base/file_writing.h"

namespace saturnchart {

namespace {

// The PNG's bytes go into a string; nothing can fail there but memory.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}
// Needed though empty: given a null flush function, libpng falls back to its own, which takes the
// io pointer for a FILE*.
void noFlush(png_structp) {}

// libpng requires that an error handler never returns, so this jumps back to the setjmp in
// encodePng.
void stopOnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignorePngWarning(png_structp, png_const_charp) {}

// One encoder for both kinds: 8-bit samples, `channels` a pixel (1: colour
// indices in `palette`'s 16 colours, 3: RGB), rows of width * channels bytes.
bool encodePng(const uint8_t* samples, int width, int height, int channels, std::string& bytes,
               const uint32_t* palette16 = kPalette) {
  bytes.clear();
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, stopOnPngError, ignorePngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Must come before the calls below, since any error in them lands here a second time with 1. png
  // and info are not reassigned after this point, so both are still valid to free; bytes may hold
  // part of a picture.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &bytes, appendBytes, noFlush);
  const int colourType = channels == 1 ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB;
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, colourType,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  if (channels == 1) {
    for (int i = 0; i < 16; ++i) {
      // The cast to png_byte keeps the low 8 bits: 0xAA5500 gives 0xAA, then 0xAA55 cut to 0x55,
      // then 0x00.
      palette[i].red = png_byte(palette16[i] >> 16);
      palette[i].green = png_byte(palette16[i] >> 8);
      palette[i].blue = png_byte(palette16[i]);
    }
    png_set_PLTE(png, info, palette, 16);
  }
  // Writes the header and palette, so both must be set by now.
  png_write_info(png, info);
  const size_t rowBytes = size_t(width) * size_t(channels);
  // Rows lie back to back without padding: at width 640 and 3 channels, row 2 starts at byte 3840.
  for (int y = 0; y < height; ++y) png_write_row(png, samples + size_t(y) * rowBytes);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool encodePalettedPng(const uint8_t* pixels, int width, int height, std::string& bytes,
                       const uint32_t* palette) {
  return encodePng(pixels, width, height, 1, bytes, palette);
}

bool encodeRgbPng(const uint8_t* rgb, int width, int height, std::string& bytes) {
  // The default palette goes unused, as three channels skip the PLTE step.
  return encodePng(rgb, width, height, 3, bytes);
}

bool writePngBytes(bool encoded, const std::string& bytes, const std::string& path) {
  if (!encoded) {
    std::cerr << "saturnchart: cannot write " << (path == "-" ? kStandardOutputName : path)
              << ": out of memory for the PNG\n";
    return false;
  }
  std::string message;
  if (writeWholeFile(path, bytes, message)) return true;
  // An empty message means a closed pipe: nothing is printed, but the result is still false.
  if (!message.empty()) std::cerr << "saturnchart: " << message << "\n";
  return false;
}

bool writePalettedPng(const uint8_t* pixels, int width, int height, const std::string& path,
                      const uint32_t* palette) {
  std::string bytes;
  const bool encoded = encodePalettedPng(pixels, width, height, bytes, palette);
  // A failed encoding is passed on, not handled here, so that writePngBytes reports both kinds of
  // failure.
  return writePngBytes(encoded, bytes, path);
}

bool writeScreenPng(const Screen& screen, const std::string& path, const uint32_t* palette) {
  return writePalettedPng(screen.pixels.data(), kScreenWidth, kScreenHeight, path, palette);
}

}  // namespace saturnchart
