// SPDX-License-Identifier: GPL-3.0-or-later
#include "identify/photo_pixels.h"

#include <algorithm>
#include <cmath>

namespace saturnchart {

// Rows are read as tightly packed, so s.bytes must hold width * height * channels samples. Any
// depth other than 16 is taken as one byte a sample, and channels must be at least 1 because it
// divides below.
void photoFromSamples(const PixelSamples& s, Photo& photo) {
  photo.width = s.width;
  photo.height = s.height;
  const size_t n = size_t(s.width) * size_t(s.height);
  photo.level.assign(n, 0.0f);
  photo.rgb.assign(n * 3, 0);
  photo.saturation = s.bits == 16 ? 65535.0f : 255.0f;
  photo.needsStretch = s.bits == 16;
  // The level is a whole-number sum divided by the channel count, so neighbouring levels lie 1/3
  // apart for three channels and 1 apart for grey.
  photo.levelStep = 1.0f / float(s.channels);
  const int bytesPerSample = s.bits == 16 ? 2 : 1;
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* p = s.bytes + i * size_t(s.channels) * bytesPerSample;
    float sum = 0;
    uint8_t shown[3] = {0, 0, 0};
    for (int c = 0; c < s.channels; ++c) {
      unsigned v;
      if (bytesPerSample == 2) {
        const uint8_t* q = p + c * 2;
        // Bytes 0x12 0x34 give 0x1234 when bigEndian is set, 0x3412 otherwise.
        v = s.bigEndian ? (unsigned(q[0]) << 8 | q[1]) : (unsigned(q[1]) << 8 | q[0]);
        if (c < 3) shown[c] = uint8_t(v >> 8);
      } else {
        v = p[c];
        if (c < 3) shown[c] = p[c];
      }
      sum += float(v);
    }
    photo.level[i] = sum / float(s.channels);
    if (s.channels < 3) shown[1] = shown[2] = shown[0];
    photo.rgb[i * 3] = shown[0];
    photo.rgb[i * 3 + 1] = shown[1];
    photo.rgb[i * 3 + 2] = shown[2];
  }
}

void stretchPhoto(Photo& photo, float background, float white) {
  const size_t n = photo.level.size();
  photo.rgb.assign(n * 3, 0);
  // The floor keeps the division finite when white is not above background.
  const float range = std::max(white - background, 1e-6f);
  for (size_t i = 0; i < n; ++i) {
    const float f = std::clamp((photo.level[i] - background) / range, 0.0f, 1.0f);
    // The root lifts faint levels: a quarter of the range gives 0.5, shown as 128.
    const auto v = uint8_t(std::lround(255.0f * std::sqrt(f)));
    photo.rgb[i * 3] = photo.rgb[i * 3 + 1] = photo.rgb[i * 3 + 2] = v;
  }
  photo.needsStretch = false;
}

}  // namespace saturnchart
