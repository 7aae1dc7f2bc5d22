// SPDX-License-Identifier: GPL-3.0-or-later
// FITS photographs through cfitsio: the primary image (2 axes, or a third
// of 1 to 4 planes, averaged), any BITPIX, BSCALE and BZERO applied; the
// first row shown at the bottom; DATE-OBS (with TIME-OBS when it holds
// the date only) as UTC.
#include <fitsio.h>

#include <cmath>
#include <limits>

#include "identify/photo.h"

namespace saturnchart {

namespace {

std::string fitsReason(int status) {
  char text[FLEN_STATUS] = {0};
  fits_get_errstatus(status, text);
  return text;
}

// A header card's string value, or empty.
std::string fitsString(fitsfile* f, const char* key) {
  char value[FLEN_VALUE] = {0};
  int status = 0;
  if (fits_read_key(f, TSTRING, key, value, nullptr, &status) != 0) return {};
  return value;
}

}  // namespace

bool readFitsPhoto(const std::string& path, Photo& photo, std::string& message) {
  fitsfile* f = nullptr;
  int status = 0;
  if (fits_open_diskfile(&f, path.c_str(), READONLY, &status) != 0) {
    message = "cannot read " + path + ": not a readable FITS file (" + fitsReason(status) + ")";
    return false;
  }
  auto fail = [&](const std::string& why) {
    int ignored = 0;
    fits_close_file(f, &ignored);
    message = "cannot read " + path + ": " + why;
    return false;
  };
  int bitpix = 0, naxis = 0;
  long axes[3] = {0, 0, 0};
  if (fits_get_img_param(f, 3, &bitpix, &naxis, axes, &status) != 0)
    return fail("not a readable FITS image (" + fitsReason(status) + ")");
  if (naxis < 2 || naxis > 3)
    return fail("the primary image has " + std::to_string(naxis) + " axes (2 or 3 are read)");
  const long planes = naxis == 3 ? axes[2] : 1;
  if (planes < 1 || planes > 4) return fail("the image has " + std::to_string(planes) + " planes");
  if (axes[0] < 1 || axes[1] < 1 || static_cast<long long>(axes[0]) * axes[1] > kMaxPhotoPixels)
    return fail("the picture's size is not one that can be read");
  const long width = axes[0], height = axes[1];
  const size_t n = size_t(width) * size_t(height);
  std::vector<float> plane(n);
  photo.level.assign(n, 0.0f);
  float maximum = -std::numeric_limits<float>::infinity();
  for (long p = 0; p < planes; ++p) {
    long first[3] = {1, 1, p + 1};
    int anyNull = 0;
    float nullValue = 0;
    if (fits_read_pix(f, TFLOAT, first, long(n), &nullValue, plane.data(), &anyNull, &status) != 0)
      return fail("its pixels cannot be read (" + fitsReason(status) + ")");
    // FITS row 1 is the bottom row as shown.
    for (long y = 0; y < height; ++y) {
      const float* from = plane.data() + size_t(y) * size_t(width);
      float* to = photo.level.data() + size_t(height - 1 - y) * size_t(width);
      for (long x = 0; x < width; ++x) {
        const float v = std::isfinite(from[x]) ? from[x] : 0.0f;
        to[x] += v / float(planes);
      }
    }
  }
  for (float v : photo.level) maximum = std::max(maximum, v);
  photo.width = int(width);
  photo.height = int(height);
  photo.saturation = maximum;
  double bscale = 1;
  int scaleStatus = 0;
  if (fits_read_key(f, TDOUBLE, "BSCALE", &bscale, nullptr, &scaleStatus) != 0) bscale = 1;
  photo.levelStep = bitpix > 0 ? float(std::fabs(bscale)) / float(planes) : 0.0f;
  photo.needsStretch = true;
  photo.format = "FITS";
  std::string date = fitsString(f, "DATE-OBS");
  if (!date.empty()) {
    PhotoClock clock;
    clock.source = "DATE-OBS";
    clock.text = date;
    std::string text = date;
    if (date.find('T') == std::string::npos) {
      const std::string time = fitsString(f, "TIME-OBS");
      if (!time.empty()) {
        text = date + "T" + time;
        clock.source = "DATE-OBS and TIME-OBS";
        clock.text = text;
      }
    }
    // A date alone gives no instant.
    if (text.find('T') != std::string::npos && parseClockText(text, clock)) {
      clock.known = true;
      clock.hasOffset = true;  // FITS times are UTC
      clock.offsetMinutes = 0;
      photo.clock = clock;
    } else {
      photo.clock.source = clock.source;
      photo.clock.text = clock.text;  // unknown: said when it is needed
    }
  }
  fits_close_file(f, &status);
  return true;
}

}  // namespace saturnchart
