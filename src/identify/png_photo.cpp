// SPDX-License-Identifier: GPL-3.0-or-later
// PNG photographs through libpng: 1 to 16 bits, grey or colour, palette,
// alpha ignored; the capture time from an eXIf chunk.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

#include "identify/photo.h"
#include "identify/photo_pixels.h"

namespace saturnchart {

namespace {

struct PngErrorState {
  std::string text;
};

void pngError(png_structp png, png_const_charp text) {
  auto* state = static_cast<PngErrorState*>(png_get_error_ptr(png));
  if (state) state->text = text ? text : "damaged data";
  png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool readPngPhoto(const std::string& path, Photo& photo, std::string& message) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    message = "cannot read " + path + ": cannot open it";
    return false;
  }
  PngErrorState errors;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &errors, pngError, pngWarning);
  if (!png) {
    message = "cannot read " + path + ": out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  // Everything setjmp may come back to lives outside this frame's
  // variables that change after it (rows is filled only after the size is
  // checked).
  std::vector<uint8_t> bytes;
  std::vector<png_bytep> rows;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    message = "cannot read " + path + ": not a readable PNG (" +
              (errors.text.empty() ? std::string("damaged data") : errors.text) + ")";
    return false;
  }
  png_init_io(png, file.get());
  png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const int depth = png_get_bit_depth(png, info);
  const int colourType = png_get_color_type(png, info);
  if (static_cast<long long>(width) * height > kMaxPhotoPixels) {
    png_destroy_read_struct(&png, &info, nullptr);
    message = "cannot read " + path + ": the picture is too large";
    return false;
  }
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  png_set_strip_alpha(png);
  png_read_update_info(png, info);
  const int channels = png_get_channels(png, info);
  const int outDepth = png_get_bit_depth(png, info);
  const size_t rowBytes = png_get_rowbytes(png, info);
  bytes.resize(rowBytes * height);
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = bytes.data() + y * rowBytes;
  png_read_image(png, rows.data());
  png_read_end(png, info);

  png_uint_32 exifSize = 0;
  png_bytep exif = nullptr;
  PhotoClock clock;
  if (png_get_eXIf_1(png, info, &exifSize, &exif) && exif && exifSize > 0) {
    // The chunk holds the TIFF data alone; the EXIF reader wants the
    // block as it stands in a JPEG, after "Exif\0\0".
    std::vector<uint8_t> block = {'E', 'x', 'i', 'f', 0, 0};
    block.insert(block.end(), exif, exif + exifSize);
    readExifClock(block.data(), block.size(), clock);
  }
  png_destroy_read_struct(&png, &info, nullptr);

  PixelSamples samples;
  samples.width = int(width);
  samples.height = int(height);
  samples.channels = channels;
  samples.bits = outDepth;
  samples.bigEndian = true;
  samples.bytes = bytes.data();
  photoFromSamples(samples, photo);
  photo.clock = clock;
  photo.format = "PNG";
  return true;
}

}  // namespace saturnchart
