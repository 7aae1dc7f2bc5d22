#include "overlay/rgb_png.h"

#include <png.h>

#include <csetjmp>
#include <iostream>
#include <vector>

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

// The image's PNG bytes; false only when memory runs out.
bool encodeRgbPng(const RgbaImage& image, std::string& bytes) {
  bytes.clear();
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, stopOnPngError, ignorePngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  std::vector<png_byte> row(size_t(image.width) * 3);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &bytes, appendBytes, noFlush);
  png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* src = &image.rgba[size_t(y) * size_t(image.width) * 4];
    for (int x = 0; x < image.width; ++x) {
      row[size_t(x) * 3] = src[x * 4];
      row[size_t(x) * 3 + 1] = src[x * 4 + 1];
      row[size_t(x) * 3 + 2] = src[x * 4 + 2];
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool writeRgbPng(const RgbaImage& image, const std::string& path) {
  std::string bytes, message;
  if (!encodeRgbPng(image, bytes)) {
    std::cerr << "saturnchart: cannot write " << (path == "-" ? kStandardOutputName : path)
              << ": out of memory for the PNG\n";
    return false;
  }
  if (writeWholeFile(path, bytes, message)) return true;
  if (!message.empty()) std::cerr << "saturnchart: " << message << "\n";
  return false;
}

}  // namespace saturnchart
