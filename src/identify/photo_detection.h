// SPDX-License-Identifier: GPL-3.0-or-later
// What a photograph shows: the sky's background and noise, Saturn as the
// large bright blob with its centre and its glare, and the point sources
// (background subtracted, hot pixels and streaks left out), each with its
// centroid and flux. Pixels as shown, x to the right and y down from the
// top-left corner of the top-left pixel; a pixel's centre at (i + 0.5,
// j + 0.5) is written (i, j): coordinates are those of pixel centres.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "identify/photo.h"

namespace saturnchart {

struct SaturnBlob {
  bool found = false;
  double x = 0, y = 0;     // centre, pixels
  double extentPx = 0;     // largest diameter of the blob (ring tip to ring tip), pixels
  long long pixels = 0;    // pixels of the blob
  double peak = 0;         // brightest level over the background (smoothed)
  bool saturated = false;  // some of its pixels are clipped
};

struct PointSource {
  double x = 0, y = 0;  // centroid, pixels
  double flux = 0;      // summed level over the local background, file units
  double peak = 0;      // brightest pixel over the local background
  double fwhmPx = 0;    // from the second moments
  double snr = 0;       // peak over the local noise
  bool saturated = false;
};

struct PhotoDetection {
  int width = 0, height = 0;
  double background = 0;  // median level of the sky, file units
  double noise = 0;       // its scatter (1.4826 median absolute deviation), file units
  SaturnBlob saturn;
  std::vector<uint8_t> glare;  // width x height, 1 in Saturn's blob and the blur at its edge
  // The reach of Saturn's halo from the centre, pixels: within it a source
  // is taken only when it stands well out of the halo, and a moon not found
  // is said to be in the glare.
  double glareRadiusPx = 0;
  std::vector<PointSource> sources;  // brightest first
  int rejectedSharp = 0;             // hot pixels left out
  int rejectedElongated = 0;         // streaks left out

  bool inGlare(double x, double y) const;  // in the blob or at its edge
  bool inHalo(double x, double y) const;
  bool inside(double x, double y) const {
    return x >= 0 && y >= 0 && x <= width - 1 && y <= height - 1;
  }
};

// Finds Saturn and the point sources of photo.
PhotoDetection detectPhoto(const Photo& photo);

}  // namespace saturnchart
