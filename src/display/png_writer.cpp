#include "display/png_writer.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace saturnchart {

namespace {

void reportPngError(png_structp png, png_const_charp message) {
  std::cerr << "saturnchart: PNG error: " << message << "\n";
  png_longjmp(png, 1);
}

void ignorePngWarning(png_structp, png_const_charp) {}

}  // namespace

bool writePalettedPng(const uint8_t* pixels, int width, int height, const std::string& path) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) {
    std::cerr << "saturnchart: cannot write " << path << ": " << std::strerror(errno) << "\n";
    return false;
  }
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, reportPngError, ignorePngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, nullptr);
    std::fclose(out);
    std::cerr << "saturnchart: cannot write " << path << ": out of memory\n";
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
    return false;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    palette[i].red = png_byte(kPalette[i] >> 16);
    palette[i].green = png_byte(kPalette[i] >> 8);
    palette[i].blue = png_byte(kPalette[i]);
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, pixels + size_t(y) * width);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fclose(out) != 0) {
    std::cerr << "saturnchart: cannot write " << path << ": " << std::strerror(errno) << "\n";
    return false;
  }
  return true;
}

bool writeScreenPng(const Screen& screen, const std::string& path) {
  return writePalettedPng(screen.pixels.data(), kScreenWidth, kScreenHeight, path);
}

}  // namespace saturnchart
