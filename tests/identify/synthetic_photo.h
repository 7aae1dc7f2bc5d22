// SPDX-License-Identifier: GPL-3.0-or-later
// Photographs of Saturn made from the models for the tests: the globe and
// rings at the instant's tilt and pole angle, an overexposed halo, the moons
// and field stars as Gaussian images by magnitude (hidden moons left out), noise, hot pixels
// and cosmic-ray streaks, at a given scale, turn, mirror and place; written
// as PNG (8 or 16 bits), JPEG (with EXIF) or FITS (with DATE-OBS).
#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "identify/predicted_sky.h"

namespace saturnchart {

struct PhotoRecipe {
  double julianDayUT = 0;
  int width = 1600, height = 1200;
  double scaleArcsecPerPx = 0.5;
  double northDeg = 0;  // north counter-clockwise from up
  bool mirrored = false;
  double saturnX = 800, saturnY = 600;  // Saturn's centre, pixels
  double psfSigmaPx = 1.4;
  double sky = 20;            // background, in units of the full level 1000
  double noise = 3;           // its scatter, same units
  double titanPeak = 600;     // the peak of a V 8.3 moon's image, same units
  double saturnLevel = 4000;  // the globe's surface, same units (clipped at 1000)
  double haloLevel = 120;     // the halo at the rings' tips, same units
  int hotPixels = 40;
  int streaks = 6;
  unsigned seed = 1;
};

// The truth of a photograph: where each moon is drawn and how bright.
struct SyntheticMoon {
  std::string name;
  bool drawn = false;  // not behind the globe nor in its shadow
  double x = 0, y = 0;
  double peak = 0;        // peak over the sky, units of 1000 full
  double glareLevel = 0;  // Saturn's and the halo's light where it lies, same units
};

struct SyntheticPhoto {
  PhotoRecipe recipe;
  PredictedSky sky;
  std::vector<float> level;  // 0..1000 (1000 = clipped), row major from the top
  std::vector<SyntheticMoon> moons;
  double ringTipPx = 0;  // the rings' outer radius, pixels
};

SyntheticPhoto makeSyntheticPhoto(const PhotoRecipe& recipe);

enum class PhotoFormat { Png8, Png16, Jpeg, Fits };

// Writes the photograph; the instant in the file's own way when withTime:
// PNG an eXIf chunk and JPEG an EXIF block (DateTimeOriginal in the zone
// offsetMinutes east of UTC, and OffsetTimeOriginal unless withoutOffset),
// FITS DATE-OBS. False when it cannot be written.
bool writeSyntheticPhoto(const SyntheticPhoto& photo, PhotoFormat format, const std::string& path,
                         bool withTime, int offsetMinutes = 60, bool withoutOffset = false);

}  // namespace saturnchart
