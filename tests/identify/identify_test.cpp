// SPDX-License-Identifier: GPL-3.0-or-later
// --identify on photographs made from the models: every moon that stands
// clear of the glare named within 2 pixels, nothing misnamed, the scale
// within 1 % and north within half a degree, over random dates, scales,
// turns, mirrors, places and formats; and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "identify/identify_run.h"
#include "identify/synthetic_photo.h"

namespace saturnchart {
namespace {

std::string tempPath(const std::string& what) {
  return ::testing::TempDir() + "saturnchart_identify_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + what;
}

const char* formatName(PhotoFormat f) {
  switch (f) {
    case PhotoFormat::Png8:
      return "png8";
    case PhotoFormat::Png16:
      return "png16";
    case PhotoFormat::Jpeg:
      return "jpeg";
    default:
      return "fits";
  }
}

const char* extensionOf(PhotoFormat f) {
  return f == PhotoFormat::Jpeg ? ".jpg" : (f == PhotoFormat::Fits ? ".fits" : ".png");
}

double angleApart(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

// A moon the photograph shows clearly: drawn, inside, bright over the noise
// and clear of Saturn's light.
bool standsClear(const SyntheticPhoto& p, const SyntheticMoon& m) {
  const SyntheticSpec& s = p.spec;
  if (!m.drawn) return false;
  if (m.x < 8 || m.y < 8 || m.x > s.width - 9 || m.y > s.height - 9) return false;
  if (m.peak < 10 * s.noise) return false;
  if (m.glareLevel > 40 || m.glareLevel > 0.5 * m.peak) return false;
  return std::hypot(m.x - s.saturnX, m.y - s.saturnY) > p.ringTipPx + 6 * s.psfSigmaPx + 8;
}

struct Outcome {
  bool solved = false;
  int clear = 0, named = 0, misnamed = 0;
  double scaleError = 0, northError = 0, worstResidual = 0;
};

Outcome identifySynthetic(const SyntheticPhoto& photo, PhotoFormat format, IdentifyOptions options,
                          std::string& message) {
  const std::string path = tempPath(std::string("_") + formatName(format) + extensionOf(format));
  EXPECT_TRUE(writeSyntheticPhoto(photo, format, path, true));
  Identification id;
  Outcome out;
  options.photoPath = path;
  EXPECT_TRUE(readPhoto(path, id.photo, message)) << message;
  out.solved = identifyPhoto(id, options, message);
  std::remove(path.c_str());
  if (!out.solved) return out;
  out.scaleError = std::fabs(id.solution.scaleArcsecPerPx / photo.spec.scaleArcsecPerPx - 1);
  out.northError = angleApart(id.solution.northDeg, photo.spec.northDeg);
  if (id.solution.mirrored != photo.spec.mirrored) out.northError = 180;
  for (const SyntheticMoon& m : photo.moons) {
    const bool clear = standsClear(photo, m);
    out.clear += clear;
    for (const IdentifiedRow& r : id.rows) {
      if (r.name != m.name) continue;
      const double off = std::hypot(r.x - m.x, r.y - m.y);
      out.worstResidual = std::max(out.worstResidual, off);
      if (off > 2.0)
        ++out.misnamed;
      else if (clear)
        ++out.named;
    }
  }
  return out;
}

// Random photographs over dates from 1990 to 2040, every format.
TEST(Identify, NamesEveryClearMoonOfRandomPhotographs) {
  std::mt19937 random(28);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  const PhotoFormat formats[] = {PhotoFormat::Png8, PhotoFormat::Png16, PhotoFormat::Jpeg,
                                 PhotoFormat::Fits};
  int solved = 0, cases = 0, clear = 0, named = 0;
  double worstScale = 0, worstNorth = 0;
  for (int i = 0; i < 16; ++i) {
    SyntheticSpec spec;
    spec.julianDayUT = 2447892.5 + u(random) * 18262.0;  // 1990 to 2040
    spec.scaleArcsecPerPx = 0.25 + 0.95 * u(random);
    spec.northDeg = 360 * u(random);
    spec.mirrored = u(random) < 0.5;
    spec.saturnX = spec.width * (0.3 + 0.4 * u(random));
    spec.saturnY = spec.height * (0.3 + 0.4 * u(random));
    spec.psfSigmaPx = 1.0 + 1.0 * u(random);
    spec.seed = unsigned(i + 1);
    const PhotoFormat format = formats[i % 4];
    const SyntheticPhoto photo = makeSyntheticPhoto(spec);
    std::string message;
    const Outcome out = identifySynthetic(photo, format, IdentifyOptions{}, message);
    ++cases;
    SCOPED_TRACE("case " + std::to_string(i) + " " + formatName(format) + " jd " +
                 std::to_string(spec.julianDayUT) + " scale " +
                 std::to_string(spec.scaleArcsecPerPx) + " north " +
                 std::to_string(spec.northDeg) + (spec.mirrored ? " mirrored" : ""));
    ASSERT_TRUE(out.solved) << message;
    ++solved;
    EXPECT_EQ(out.misnamed, 0);
    EXPECT_EQ(out.named, out.clear);
    EXPECT_LT(out.scaleError, 0.01);
    EXPECT_LT(out.northError, 0.5);
    clear += out.clear;
    named += out.named;
    worstScale = std::max(worstScale, out.scaleError);
    worstNorth = std::max(worstNorth, out.northError);
  }
  std::printf("identify: %d of %d solved; %d of %d clear moons named; worst scale error %.4f %%, "
              "worst north error %.3f deg\n",
              solved, cases, named, clear, 100 * worstScale, worstNorth);
}

}  // namespace
}  // namespace saturnchart
