// SPDX-License-Identifier: GPL-3.0-or-later
// A photograph as the identification reads it: its brightness in one
// channel, a picture to draw the labels on, and the instant the file gives.
// Pixel (0, 0) is the top-left of the image as shown (a FITS image shown
// with its first row at the bottom, as astronomy viewers show it).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace saturnchart {

// A calendar time written in the file, as written (no zone applied).
struct PhotoClock {
  bool known = false;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  double second = 0;
  bool hasOffset = false;  // the file says its offset from UTC
  int offsetMinutes = 0;   // local time minus UTC, minutes (east positive)
  std::string source;      // "DATE-OBS", "EXIF DateTimeOriginal"
  std::string text;        // the value as the file writes it
};

struct Photo {
  int width = 0, height = 0;
  // Brightness: the mean of the channels, in the file's units, row major
  // from the top-left as shown.
  std::vector<float> level;
  float saturation = 0;  // the level of a clipped pixel (255, 65535, the data's maximum)
  float levelStep = 1;   // the levels' smallest step (whole numbers: 1), 0 for real numbers
  // The picture for the labels: 8-bit RGB, row major, as shown.
  std::vector<uint8_t> rgb;
  bool needsStretch = false;  // rgb should be made from level (16-bit and FITS data)
  PhotoClock clock;
  std::string format;  // "PNG", "JPEG", "FITS"

  float at(int x, int y) const { return level[size_t(y) * size_t(width) + size_t(x)]; }
};

// The largest picture read, in pixels (some 24 000 x 24 000); a larger one
// is refused before its pixels are read.
constexpr long long kMaxPhotoPixels = 600LL * 1000 * 1000;

// Reads a PNG (8 or 16 bits, grey or colour, with or without alpha), a
// JPEG or a FITS file (the primary image: 2 axes, or 3 with 1 to 4 planes,
// averaged) by its first bytes. Gives true, or false with message naming
// the file and what is wrong ("cannot read PHOTO: ...").
bool readPhoto(const std::string& path, Photo& photo, std::string& message);

// The readers for each format; the same contract.
bool readPngPhoto(const std::string& path, Photo& photo, std::string& message);
bool readJpegPhoto(const std::string& path, Photo& photo, std::string& message);
bool readFitsPhoto(const std::string& path, Photo& photo, std::string& message);

// The capture time from an EXIF block (the bytes after "Exif\0\0", or a
// PNG's eXIf chunk): DateTimeOriginal and OffsetTimeOriginal (else
// DateTime and OffsetTime). Leaves clock unknown when there is none.
void readExifClock(const uint8_t* bytes, size_t size, PhotoClock& clock);

// "YYYY:MM:DD HH:MM:SS" (EXIF) or "YYYY-MM-DDTHH:MM:SS[.sss]" (FITS, also
// "YYYY-MM-DD" with the time separately); true when it is a whole, valid
// date and time. The offset "+HH:MM"/"-HH:MM" likewise.
bool parseClockText(const std::string& text, PhotoClock& clock);
bool parseOffsetText(const std::string& text, int& offsetMinutes);

}  // namespace saturnchart
