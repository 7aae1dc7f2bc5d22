// SPDX-License-Identifier: GPL-3.0-or-later
// --identify on photographs made from the models: every moon and field star
// that stands clear of the glare named within 2 pixels, nothing misnamed, the scale
// within 1 % and north within half a degree, over random dates, scales,
// turns, mirrors, places and formats; and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include <unistd.h>

#include "identify/identify_run.h"
#include "identify/synthetic_photo.h"

namespace saturnchart {
namespace {

// A file of this test and this process (suites may run side by side).
std::string tempPath(const std::string& what) {
  // The running test's name keeps two tests of one process apart, and the process number keeps two
  // runs apart. Two calls with the same suffix in one test give the same path, so each file of a
  // test needs its own suffix.
  return ::testing::TempDir() + "saturnchart_identify_" + std::to_string(getpid()) + "_" +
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

// The difference is folded onto the circle, so the result lies between 0 and 180 and the order of
// the arguments does not matter. For 359.8 and 0.1 the plain difference is 359.7, and the smaller
// of 359.7 and 0.3 is taken.
double angleApart(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

// A moon the photograph shows clearly: drawn, inside, bright over the noise
// and clear of Saturn's light.
bool standsClear(const SyntheticPhoto& p, const SyntheticMoon& m) {
  // These limits judge the drawn truth alone, not what the identifier found. They decide which
  // moons must be named, so loosening one makes the test stricter.
  const PhotoRecipe& s = p.recipe;
  if (!m.drawn) return false;
  // Keeps 8 pixels free on every side, as the last column is width - 1: in a picture 1000 wide, x
  // may run from 8 to 991.
  if (m.x < 8 || m.y < 8 || m.x > s.width - 9 || m.y > s.height - 9) return false;
  if (m.peak < 10 * s.noise) return false;
  // The glare has an absolute limit and one relative to the moon. A moon of peak 60 in a glare of
  // 35 passes the first but fails the second, as 35 is over 30.
  if (m.glareLevel > 40 || m.glareLevel > 0.5 * m.peak) return false;
  // The distance must clear the ring tips by the spread of the moon's image and a fixed margin:
  // with a sigma of 1.5 pixels, 17 pixels beyond the tips.
  return std::hypot(m.x - s.saturnX, m.y - s.saturnY) > p.ringTipPx + 6 * s.psfSigmaPx + 8;
}

// A clear moon without a row raises clear but not named, so comparing the two finds omissions. The
// fields after solved keep their zeros when no solution was found and mean nothing then.
struct Outcome {
  bool solved = false;
  int clear = 0, named = 0, misnamed = 0;
  double scaleError = 0, northError = 0, worstResidual = 0;
};

// Goes through a real file, so the writer, the reader and the identifier are tested together. The
// options come by value because the path is filled in here.
Outcome identifySynthetic(const SyntheticPhoto& photo, PhotoFormat format, IdentifyOptions options,
                          std::string& message) {
  const std::string path = tempPath(std::string("_") + formatName(format) + extensionOf(format));
  EXPECT_TRUE(writeSyntheticPhoto(photo, format, path, true));
  Identification id;
  Outcome out;
  options.photoPath = path;
  EXPECT_TRUE(readPhoto(path, id.photo, message)) << message;
  out.solved = identifyPhoto(id, options, message);
  // Removed before the early return, so a failed identification leaves no file behind either.
  std::remove(path.c_str());
  if (!out.solved) return out;
  out.scaleError = std::fabs(id.solution.scaleArcsecPerPx / photo.recipe.scaleArcsecPerPx - 1);
  out.northError = angleApart(id.solution.northDeg, photo.recipe.northDeg);
  // A wrong handedness can still give a matching north angle, so it is turned into the largest
  // possible error and fails the half-degree limit.
  if (id.solution.mirrored != photo.recipe.mirrored) out.northError = 180;
  for (const SyntheticMoon& m : photo.moons) {
    const bool clear = standsClear(photo, m);
    out.clear += clear;
    for (const IdentifiedRow& r : id.rows) {
      // Rows are matched by name, then judged by place: a right name at the wrong spot counts as
      // misnamed.
      if (r.name != m.name) continue;
      const double off = std::hypot(r.x - m.x, r.y - m.y);
      out.worstResidual = std::max(out.worstResidual, off);
      // A misplaced name counts against the result even for a moon that is not clear. A well
      // placed one that is not clear counts neither way, so named cannot exceed clear through
      // faint moons.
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
  // The fixed seed repeats the same photographs on each run. The draws below share this one
  // generator, so adding, removing or reordering one changes all the later cases.
  std::mt19937 random(28);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  const PhotoFormat formats[] = {PhotoFormat::Png8, PhotoFormat::Png16, PhotoFormat::Jpeg,
                                 PhotoFormat::Fits};
  int solved = 0, cases = 0, clear = 0, named = 0;
  double worstScale = 0, worstNorth = 0;
  for (int i = 0; i < 16; ++i) {
    PhotoRecipe recipe;
    recipe.julianDayUT = 2447892.5 + u(random) * 18262.0;  // 1990 to 2040
    // Scales run from 0.25 to 1.2 arcseconds a pixel.
    recipe.scaleArcsecPerPx = 0.25 + 0.95 * u(random);
    recipe.northDeg = 360 * u(random);
    recipe.mirrored = u(random) < 0.5;
    // Saturn's centre stays between 30 and 70 % of the width and height, so it is off centre but
    // well inside the picture.
    recipe.saturnX = recipe.width * (0.3 + 0.4 * u(random));
    recipe.saturnY = recipe.height * (0.3 + 0.4 * u(random));
    recipe.psfSigmaPx = 1.0 + 1.0 * u(random);
    recipe.seed = unsigned(i + 1);
    // The 16 cases go through the four formats in turn, four photographs each.
    const PhotoFormat format = formats[i % 4];
    const SyntheticPhoto photo = makeSyntheticPhoto(recipe);
    std::string message;
    // No hints are given, so scale, north and mirroring must come from the picture itself.
    const Outcome out = identifySynthetic(photo, format, IdentifyOptions{}, message);
    ++cases;
    SCOPED_TRACE("case " + std::to_string(i) + " " + formatName(format) + " jd " +
                 std::to_string(recipe.julianDayUT) + " scale " +
                 std::to_string(recipe.scaleArcsecPerPx) + " north " +
                 std::to_string(recipe.northDeg) + (recipe.mirrored ? " mirrored" : ""));
    // Stops the test at the first unsolved photograph, as the errors below would still be zero and
    // pass without meaning anything.
    ASSERT_TRUE(out.solved) << message;
    ++solved;
    EXPECT_EQ(out.misnamed, 0);
    // Compared photograph by photograph, so one omission fails even though the sums are only
    // printed.
    EXPECT_EQ(out.named, out.clear);
    EXPECT_LT(out.scaleError, 0.01);
    EXPECT_LT(out.northError, 0.5);
    clear += out.clear;
    named += out.named;
    worstScale = std::max(worstScale, out.scaleError);
    worstNorth = std::max(worstNorth, out.northError);
  }
  std::printf(
      "identify: %d of %d solved; %d of %d clear moons and stars named; worst scale error %.4f %%, "
      "worst north error %.3f deg\n",
      solved, cases, named, clear, 100 * worstScale, worstNorth);
}

}  // namespace
}  // namespace saturnchart

namespace saturnchart {
namespace {

// A plain photograph of 2024-09-08 21:00 UT (rings at 4 degrees): 0.6"/px,
// north 30 degrees, not mirrored.
PhotoRecipe plainRecipe() {
  PhotoRecipe recipe;
  // Julian days begin at noon, so .375 is nine hours after noon, 21:00 UT.
  recipe.julianDayUT = 2460562.375;
  recipe.scaleArcsecPerPx = 0.6;
  recipe.northDeg = 30;
  recipe.width = 1000;
  recipe.height = 800;
  recipe.saturnX = 480;
  recipe.saturnY = 420;
  return recipe;
}

// The message belongs to the last step tried: the reading if read is false, otherwise the
// identification.
struct Attempt {
  bool read = false, identified = false;
  std::string message;
};

Attempt attempt(const std::string& path, const IdentifyOptions& given) {
  Attempt a;
  Identification id;
  IdentifyOptions options = given;
  options.photoPath = path;
  a.read = readPhoto(path, id.photo, a.message);
  // Skipped after a failed read, so the reader's message is not overwritten.
  if (a.read) a.identified = identifyPhoto(id, options, a.message);
  return a;
}

TEST(Identify, RefusesWhatItCannotUseAndSaysWhy) {
  struct Case {
    const char* what;
    PhotoRecipe recipe;
    PhotoFormat format;
    bool withTime, withoutOffset;
    IdentifyOptions options;
    const char* message;  // the start of the message
  };
  PhotoRecipe noSaturn = plainRecipe();
  // Both levels multiply their light, so zero removes the globe, the rings and the halo while the
  // moons stay.
  noSaturn.saturnLevel = 0;
  noSaturn.haloLevel = 0;
  PhotoRecipe noMoons = plainRecipe();
  // The peaks of all moons scale with this one, so all sink together. Hot pixels and streaks go
  // too, as they could pass for objects.
  noMoons.titanPeak = 0.01;
  noMoons.hotPixels = 0;
  noMoons.streaks = 0;
  IdentifyOptions wrongScale;
  // A third above the true 0.6.
  wrongScale.hints.scaleArcsecPerPx = 0.8;
  IdentifyOptions wrongNorth;
  wrongNorth.hints.northGiven = true;
  // 70 degrees from the true 30.
  wrongNorth.hints.northDeg = 100;
  const Case cases[] = {
      {"no Saturn", noSaturn, PhotoFormat::Png8, true, false, {}, "no Saturn in "},
      {"no moons", noMoons, PhotoFormat::Fits, true, false, {}, "too few objects in "},
      {"no time",
       plainRecipe(),
       PhotoFormat::Png16,
       false,
       false,
       {},
       "the photograph says no time it was taken"},
      {"no offset",
       plainRecipe(),
       PhotoFormat::Jpeg,
       true,
       true,
       {},
       "the photograph's time 2024:09:08 22:00:00 (EXIF DateTimeOriginal) says no offset"},
      {"scale hint far off", plainRecipe(), PhotoFormat::Png8, true, false, wrongScale,
       "no consistent solution"},
      {"north hint far off", plainRecipe(), PhotoFormat::Png8, true, false, wrongNorth,
       "no consistent solution"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path =
        tempPath(std::string("_") + formatName(c.format) + extensionOf(c.format));
    // The 60 minutes put the written clock at 22:00:00 for the instant 21:00 UT, which is the time
    // the "no offset" message quotes.
    ASSERT_TRUE(writeSyntheticPhoto(makeSyntheticPhoto(c.recipe), c.format, path, c.withTime, 60,
                                    c.withoutOffset));
    const Attempt a = attempt(path, c.options);
    std::remove(path.c_str());
    // Each of these files is readable; the refusal has to come from the identification.
    EXPECT_TRUE(a.read) << a.message;
    EXPECT_FALSE(a.identified);
    // Only the start is compared, so the message may go on with details such as the path. One
    // shorter than expected fails as well.
    EXPECT_EQ(a.message.substr(0, std::string(c.message).size()), c.message) << a.message;
  }
}

// The instant: the file's with its offset, with --tz for a time without
// one, --utc over the file's.
TEST(Identify, TakesTheInstantFromTheFileTheZoneOrTheOption) {
  const SyntheticPhoto photo = makeSyntheticPhoto(plainRecipe());
  const std::string path = tempPath(".jpg");
  // The file says 22:00:00 and no offset, so the three attempts below differ only in where the
  // instant comes from.
  ASSERT_TRUE(writeSyntheticPhoto(photo, PhotoFormat::Jpeg, path, true, 60, true));
  IdentifyOptions zoned;
  zoned.zoneGiven = true;
  // 22:00 at +02:00 is 20:00 UT, an hour before the moons were drawn, and their places no longer
  // fit.
  zoned.zone.name = "Europe/Berlin";  // +02:00 in September
  Attempt a = attempt(path, zoned);
  EXPECT_FALSE(a.identified) << "an hour off";
  // 22:00 at +01:00 is the true 21:00 UT.
  zoned.zone.name = "Africa/Lagos";  // +01:00 all year
  a = attempt(path, zoned);
  EXPECT_TRUE(a.identified) << a.message;
  IdentifyOptions given;
  given.instantGiven = true;
  given.julianDayUT = plainRecipe().julianDayUT;
  given.instantOption = "--utc";
  a = attempt(path, given);
  EXPECT_TRUE(a.identified) << a.message;
  std::remove(path.c_str());
}

TEST(Identify, RefusesFilesItCannotRead) {
  const std::string garbage = tempPath(".png");
  {
    // The inner block closes the stream, so the bytes are on disk before the file is read.
    std::ofstream out(garbage, std::ios::binary);
    out << "GIF89a not a photograph";
  }
  Attempt a = attempt(garbage, {});
  EXPECT_FALSE(a.read);
  EXPECT_EQ(a.message, "cannot read " + garbage + ": not a PNG, JPEG or FITS file");
  // A PNG, JPEG and FITS cut short.
  for (PhotoFormat format : {PhotoFormat::Png8, PhotoFormat::Jpeg, PhotoFormat::Fits}) {
    SCOPED_TRACE(formatName(format));
    const std::string path = tempPath(extensionOf(format));
    ASSERT_TRUE(writeSyntheticPhoto(makeSyntheticPhoto(plainRecipe()), format, path, true));
    std::string bytes;
    {
      std::ifstream in(path, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      // A third of the bytes keeps the beginning, so the format is still recognisable and the
      // failure comes further on.
      out << bytes.substr(0, bytes.size() / 3);
    }
    a = attempt(path, {});
    EXPECT_FALSE(a.read && a.identified);
    // "cannot read " is 12 characters long, so the comparison covers it and the whole path.
    EXPECT_EQ(a.message.substr(0, 12 + path.size()), "cannot read " + path) << a.message;
    std::remove(path.c_str());
  }
  a = attempt(tempPath("_missing.png"), {});
  EXPECT_FALSE(a.read);
  EXPECT_NE(a.message.find("No such file"), std::string::npos) << a.message;
  std::remove(garbage.c_str());
}

// The whole run: the labelled picture and the CSV written whole; when the
// picture cannot be written, no CSV claims success.
TEST(Identify, WritesTheTableAndThePictureWhole) {
  const std::string photoPath = tempPath("_photo.png");
  ASSERT_TRUE(
      writeSyntheticPhoto(makeSyntheticPhoto(plainRecipe()), PhotoFormat::Png8, photoPath, true));
  IdentifyOptions options;
  options.photoPath = photoPath;
  options.csvPath = tempPath(".csv");
  options.outPath = tempPath("_labelled.png");
  ASSERT_EQ(runIdentify(options), 0);
  std::ifstream csv(options.csvPath);
  std::string first, line, header;
  std::getline(csv, first);
  // Takes the first line out of the stream; the loop below starts at the second.
  EXPECT_EQ(first.substr(0, 24), "# saturnchart --identify");
  int moons = 0;
  while (std::getline(csv, line)) {
    // Comment lines are skipped wherever they stand. The first other line is the header, and only
    // lines after it are counted as rows.
    if (line[0] == '#') continue;
    if (header.empty()) {
      header = line;
      continue;
    }
    moons += line.find(",moon,") != std::string::npos;
  }
  EXPECT_EQ(header, "name,kind,x,y,predicted_x,predicted_y,residual_px,v");
  EXPECT_GE(moons, 2);
  Photo labelled;
  std::string message;
  ASSERT_TRUE(readPhoto(options.outPath, labelled, message)) << message;
  // The labels must not change the size of the photograph.
  EXPECT_EQ(labelled.width, 1000);
  EXPECT_EQ(labelled.height, 800);
  // The second run uses the same CSV path, so a table left here would make the last check fail.
  std::remove(options.csvPath.c_str());
  std::remove(options.outPath.c_str());

  // The folder does not exist, so the picture cannot be created there while the CSV path itself
  // could be written.
  options.outPath = tempPath("_no_such_folder/labelled.png");
  EXPECT_EQ(runIdentify(options), 1);
  EXPECT_FALSE(std::ifstream(options.csvPath).good()) << "the CSV was written";
  std::remove(photoPath.c_str());
}

}  // namespace
}  // namespace saturnchart
