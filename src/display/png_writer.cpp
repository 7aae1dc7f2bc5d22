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
void noFlush(png_structp) {}

void stopOnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignorePngWarning(png_structp, png_const_charp) {}

}  // namespace

bool encodePalettedPng(const uint8_t* pixels, int width, int height, std::string& bytes) {
  bytes.clear();
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, stopOnPngError, ignorePngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &bytes, appendBytes, noFlush);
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
  return true;
}

bool writePalettedPng(const uint8_t* pixels, int width, int height, const std::string& path) {
  std::string bytes, message;
  if (!encodePalettedPng(pixels, width, height, bytes)) {
    std::cerr << "saturnchart: cannot write " << (path == "-" ? kStandardOutputName : path)
              << ": out of memory for the PNG\n";
    return false;
  }
  if (writeWholeFile(path, bytes, message)) return true;
  if (!message.empty()) std::cerr << "saturnchart: " << message << "\n";
  return false;
}

bool writeScreenPng(const Screen& screen, const std::string& path) {
  return writePalettedPng(screen.pixels.data(), kScreenWidth, kScreenHeight, path);
}

}  // namespace saturnchart
