// SPDX-License-Identifier: GPL-3.0-or-later
// The photograph's format from its first bytes.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "identify/photo.h"

namespace saturnchart {

// The file is opened here only for its signature and closed again; the chosen reader receives the
// path, not the open file.
bool readPhoto(const std::string& path, Photo& photo, std::string& message) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    message = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  // Nine bytes cover the longest signature tested, the FITS one. A shorter file leaves got small,
  // and each test checks got before comparing.
  unsigned char head[9] = {0};
  const size_t got = std::fread(head, 1, sizeof head, file);
  std::fclose(file);
  static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (got >= 8 && std::memcmp(head, png, 8) == 0) return readPngPhoto(path, photo, message);
  if (got >= 3 && head[0] == 0xff && head[1] == 0xd8 && head[2] == 0xff)
    return readJpegPhoto(path, photo, message);
  // FITS pads the keyword to eight columns before the equals sign, hence the two spaces.
  if (got >= 9 && std::memcmp(head, "SIMPLE  =", 9) == 0)
    return readFitsPhoto(path, photo, message);
  message = "cannot read " + path + ": not a PNG, JPEG or FITS file";
  return false;
}

}  // namespace saturnchart
