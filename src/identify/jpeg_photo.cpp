// SPDX-License-Identifier: GPL-3.0-or-later
// JPEG photographs through libjpeg(-turbo): grey or colour, 8 bits; the
// capture time from the EXIF block (APP1).
#include <cstdio>
// jpeglib.h needs FILE and size_t first.
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>
#include <memory>

#include "identify/photo.h"
#include "identify/photo_pixels.h"

namespace saturnchart {

namespace {

// The manager must stay the first member: libjpeg hands back only a pointer to it, which
// jpegErrorExit casts to the whole struct.
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char text[JMSG_LENGTH_MAX] = {0};
};

// libjpeg requires that this handler never returns. The text is formatted before the jump, for the
// caller's message.
void jpegErrorExit(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  (*info->err->format_message)(info, errors->text);
  std::longjmp(errors->jump, 1);
}

// Warnings (level -1: data cut short or damaged) counted, not printed.
void jpegQuiet(j_common_ptr info, int level) {
  if (level < 0) ++info->err->num_warnings;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool readJpegPhoto(const std::string& path, Photo& photo, std::string& message) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    message = "cannot read " + path + ": cannot open it";
    return false;
  }
  jpeg_decompress_struct info;
  JpegErrors errors;
  // Set before the decompressor is created, since creation can already report an error.
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = jpegErrorExit;
  errors.manager.emit_message = jpegQuiet;
  // The pixels and the clock live outside the frame setjmp returns to.
  auto bytes = std::make_unique<std::vector<uint8_t>>();
  auto clock = std::make_unique<PhotoClock>();
  // Zero on the direct call; a fatal error in a libjpeg call below comes back here with 1. The
  // photo is not touched until decoding has succeeded.
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    message = "cannot read " + path + ": not a readable JPEG (" + errors.text + ")";
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file.get());
  // Asked for before the header is read, or libjpeg would drop the APP1 blocks; the limit 0xffff
  // keeps each one whole.
  jpeg_save_markers(&info, JPEG_APP0 + 1, 0xffff);
  jpeg_read_header(&info, TRUE);
  for (jpeg_saved_marker_ptr m = info.marker_list; m; m = m->next) {
    // APP1 can carry other data such as XMP, so the identifier is checked too.
    if (m->marker == JPEG_APP0 + 1 && m->data_length > 6 &&
        std::memcmp(m->data, "Exif\0\0", 6) == 0) {
      readExifClock(m->data, m->data_length, *clock);
      break;
    }
  }
  // Refused before the pixel buffer is allocated: 30000 x 30000 is 900 million, over the limit of
  // 600 million.
  if (static_cast<long long>(info.image_width) * info.image_height > kMaxPhotoPixels) {
    jpeg_destroy_decompress(&info);
    message = "cannot read " + path + ": the picture is too large";
    return false;
  }
  // Must be set between reading the header and starting. libjpeg does not convert CMYK to RGB, so
  // such a file ends in the error branch above.
  info.out_color_space = info.num_components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_start_decompress(&info);
  const int channels = info.output_components;
  const size_t rowBytes = size_t(info.output_width) * size_t(channels);
  bytes->resize(rowBytes * info.output_height);
  while (info.output_scanline < info.output_height) {
    // jpeg_read_scanlines advances output_scanline, so the row's address is worked out anew before
    // each call.
    JSAMPROW row = bytes->data() + size_t(info.output_scanline) * rowBytes;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  if (errors.manager.num_warnings > 0) {
    // Data cut short or damaged: libjpeg fills the rest in and goes on.
    (*errors.manager.format_message)(reinterpret_cast<j_common_ptr>(&info), errors.text);
    jpeg_destroy_decompress(&info);
    message = "cannot read " + path + ": a damaged JPEG (" + errors.text + ")";
    return false;
  }
  PixelSamples samples;
  samples.width = int(info.output_width);
  samples.height = int(info.output_height);
  samples.channels = channels;
  samples.bits = 8;
  // Points into the buffer without owning it, so bytes must outlive the conversion.
  samples.bytes = bytes->data();
  jpeg_destroy_decompress(&info);
  photoFromSamples(samples, photo);
  photo.clock = *clock;
  photo.format = "JPEG";
  return true;
}

}  // namespace saturnchart
