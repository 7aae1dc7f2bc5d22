// SPDX-License-Identifier: GPL-3.0-or-later
// Which detected source is which predicted object: a similarity transform
// about Saturn's centre (scale, rotation and, for a diagonal, a mirror),
// found from single detection-object pairs checked against all the others
// and refined by least squares over every match, Saturn's centre included.
//
// Frames. The sky offset p = west + i north (arc seconds); the image offset
// q = dx - i dy (pixels, x right, y up as shown). Unmirrored q = a p + b,
// mirrored q = a conj(p) + b, with a = exp(i turn) / scale and b the shift
// of Saturn's fitted centre from the blob's.
#pragma once
#include <complex>
#include <string>
#include <vector>

#include "identify/photo_detection.h"
#include "identify/predicted_sky.h"

namespace saturnchart {

struct PlateHints {
  double scaleArcsecPerPx = 0;  // 0: not given
  double northDeg = 0;          // position of north, counter-clockwise from up
  bool northGiven = false;
};

struct PlateMatch {
  int source = 0;  // index into PhotoDetection::sources
  int object = 0;  // index into PredictedSky::objects
  double residualPx = 0;
};

struct PlateSolution {
  bool found = false;
  std::string why;  // when not found: what is wrong, for the message
  std::complex<double> a{0, 0}, b{0, 0};
  bool mirrored = false;
  double scaleArcsecPerPx = 0;
  double northDeg = 0;  // where north points, counter-clockwise from the image's up, 0..360
  double rmsPx = 0;     // over the matches
  double scaleErrorArcsecPerPx = 0;  // the fit's standard error of the scale
  double northErrorDeg = 0;          // and of north
  // False when the other choice of mirror fits as well with the same names
  // (the moons nearly on one line through Saturn); its north then.
  bool orientationCertain = true;
  double otherNorthDeg = 0;
  std::vector<PlateMatch> matches;
  double zeroPoint = 0;  // v + 2.5 log10(flux) over the matched sources; 0 when none
  bool photometry = false;

  // The pixel (x right, y down, as shown) of a sky offset, about the blob
  // centre (cx, cy).
  void pixelOf(double westArcsec, double northArcsec, double cx, double cy, double& x,
               double& y) const;
};

// The objects that may be matched: visible by the model (not behind the
// globe nor in its shadow). At least two matches are needed, and the best
// solution must stand clear of any other.
PlateSolution solvePlate(const PhotoDetection& detection, const PredictedSky& sky,
                         const PlateHints& hints);

}  // namespace saturnchart
