// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/track_chart.h"

#include <gtest/gtest.h>
#include <png.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/constants.h"
#include "calendar/calendar.h"
#include "display/font8x16.h"
#include "display/screen.h"
#include "display/status_lines.h"
#include "moons/accurate_model.h"
#include "tables/ephemeris_table.h"
#include "tables/event_table.h"

namespace saturnchart {

namespace {

// One moon at one instant, as the ephemeris table prints it.
struct EphemerisRow {
  // The angles go straight into sine and cosine, so they are in radians. A radius divided by the
  // distance is in arc seconds, the unit of west.
  double jd, west, distance, earthLatitude, poleAngle;
  bool hidden;
};

// Only the date is set; the time of day keeps its default, which the caption test sees as 00:00.
CommandLine utcStart(RunMode mode, ModelChoice model, int year, int month, int day) {
  CommandLine cl;
  cl.mode = mode;
  cl.model = model;
  cl.instant = InstantSource::Utc;
  cl.utc.year = year;
  cl.utc.month = month;
  cl.utc.day = day;
  return cl;
}

// rows[i][k]: moon k at the i-th hour, from writeEphemerisTable.
std::vector<std::vector<EphemerisRow>> hourlyEphemeris(CommandLine cl, long hours) {
  // The command line is a copy, so a caller may pass one made for the track chart and keep it
  // unchanged.
  cl.mode = RunMode::Ephemeris;
  cl.count = hours;
  cl.stepSeconds = 3600;
  std::FILE* file = std::tmpfile();
  EXPECT_EQ(writeEphemerisTable(cl, file), 0);
  std::rewind(file);
  std::string text;
  char buffer[1 << 16];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  std::fclose(file);
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);  // header
  // Sized in advance and filled with zeros, so a table that ends early leaves zero rows instead of
  // an index past the end.
  std::vector<std::vector<EphemerisRow>> rows(hours, std::vector<EphemerisRow>(kMoonCount));
  // The table lists the moons of one instant together, so the line number divided by the number of
  // moons is the hour.
  for (long i = 0; i < hours * kMoonCount && std::getline(in, line); ++i) {
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    // The moon's place comes from the row's own index field, not from the order of the lines
    // within the instant.
    EphemerisRow& r = rows[i / kMoonCount][std::stoi(f[1])];
    r.jd = std::stod(f[0]);
    r.west = std::stod(f[5]);
    // Either of two flags hides the moon. The column numbers here are fixed, so a column put in
    // before them in the ephemeris table means changing them.
    r.hidden = f[15] == "1" || f[16] == "1";
    r.distance = std::stod(f[18]);
    r.earthLatitude = std::stod(f[19]);
    r.poleAngle = std::stod(f[20]);
  }
  return rows;
}

// Rows are stored one after another without a gap, and nothing is checked here: x must lie on the
// page, or the pixel of a neighbouring row is read.
int pixel(const TrackChart& chart, long x, long y) {
  return chart.pixels[size_t(y) * kTrackWidth + size_t(x)];
}

// True when the text's glyphs are drawn at (x, y) in the colour, on black.
bool showsText(const TrackChart& chart, long x, long y, const std::string& text, int colour) {
  for (size_t c = 0; c < text.size(); ++c)
    for (int r = 0; r < kCellHeight; ++r)
      for (int b = 0; b < kCellWidth; ++b) {
        // The highest bit is the leftmost pixel of the glyph. The cast keeps a character above 127
        // from becoming a negative index.
        const bool on = kFont8x16[static_cast<unsigned char>(text[c])][r] & (0x80 >> b);
        // Pixels between the strokes must be 0 as well, so text drawn over a band fails. Text that
        // goes on to the right does not matter: a beginning such as "Saturn" matches too.
        if (pixel(chart, x + long(c) * kCellWidth + b, y + r) != (on ? colour : 0)) return false;
      }
  return true;
}

// The chart and the table are made once and shared by the tests of this suite, which only read
// them; a test that changed them would affect those that run after it.
class TrackChartMonth : public ::testing::Test {
 protected:
  // June 2025, the accurate model: Saturn's rings nearly edge-on, many events.
  static void SetUpTestSuite() {
    start_ = utcStart(RunMode::Track, ModelChoice::Tass, 2025, 6, 1);
    const double t0 = spanStartT(start_);
    // A width of 0 lets the chart choose its own, which comes out as 1100 arc seconds for this
    // month.
    chart_ = std::make_unique<TrackChart>(drawTrackChart(ModelChoice::Tass, t0, 30, 0));
    // This must follow the drawing, because the number of rows in the chart sets how many hours
    // are computed.
    ephemeris_ = hourlyEphemeris(start_, chart_->rows);
  }
  static CommandLine start_;
  static std::unique_ptr<TrackChart> chart_;
  static std::vector<std::vector<EphemerisRow>> ephemeris_;
};
CommandLine TrackChartMonth::start_;
std::unique_ptr<TrackChart> TrackChartMonth::chart_;
std::vector<std::vector<EphemerisRow>> TrackChartMonth::ephemeris_;

TEST_F(TrackChartMonth, OneRowPerHourAndIapetusFits) {
  const TrackChart& chart = *chart_;
  // 30 days of 24 hours, plus one row because both ends are drawn.
  EXPECT_EQ(chart.rows, 721);
  EXPECT_EQ(chart.height, kTrackPlotTop + 721 + kTrackBottomMargin);
  EXPECT_EQ(chart.pixels.size(), size_t(kTrackWidth) * chart.height);
  // Row 0 of the chart and of the table must be the same instant, or every later comparison by row
  // number would be shifted.
  EXPECT_EQ(chart.startJd, ephemeris_[0][0].jd);
  EXPECT_EQ(chart.pixelsPerArcsec, (kTrackPlotRight - kTrackCentreX) / (chart.widthArcsec / 2));
  double widest = 0;
  for (const auto& row : ephemeris_) widest = std::max(widest, std::fabs(row[7].west));
  EXPECT_LT(widest * chart.pixelsPerArcsec, kTrackPlotRight - kTrackCentreX);
  // The lower bound keeps the chosen width from being wasteful: the widest elongation of moon 7
  // must use more than four fifths of the half plot.
  EXPECT_GT(widest * chart.pixelsPerArcsec, 0.8 * (kTrackPlotRight - kTrackCentreX));
}

// At each sampled hour every visible moon has its pixel at the column of its
// west offset in the ephemeris table (a later moon on the same pixel wins),
// and a moon hidden for the hours around has no pixel in the row at all.
TEST_F(TrackChartMonth, PixelsAtHourlyInstantsMatchTheEphemeris) {
  const TrackChart& chart = *chart_;
  int checkedVisible = 0, checkedHidden = 0;
  // 7 has no common factor with 24, so the samples pass through all hours of the day instead of
  // returning to the same few.
  for (int i = 0; i < chart.rows; i += 7) {
    const long y = kTrackPlotTop + i;
    const auto& row = ephemeris_[i];
    for (int k = 0; k < kMoonCount; ++k) {
      const long x = trackColumn(chart, row[k].west);
      EXPECT_EQ(x, long(std::nearbyint(kTrackCentreX + row[k].west * chart.pixelsPerArcsec)));
      if (x < kTrackPlotLeft || x > kTrackPlotRight) continue;
      if (!row[k].hidden) {
        // Moons are drawn in index order, so the last visible one in the same column gives the
        // colour.
        int expected = kMoonTable.colour[k];
        for (int later = k + 1; later < kMoonCount; ++later)
          if (!row[later].hidden && trackColumn(chart, row[later].west) == x)
            expected = kMoonTable.colour[later];
        EXPECT_EQ(pixel(chart, x, y), expected) << "row " << i << " moon " << k;
        ++checkedVisible;
      } else if (i > 0 && i + 1 < chart.rows && ephemeris_[i - 1][k].hidden &&
                 ephemeris_[i + 1][k].hidden) {
        // The hours before and after must be hidden too, since part of a curve can reach into this
        // row from a neighbouring hour. The whole width is searched by colour, margins included.
        for (long c = 0; c < kTrackWidth; ++c)
          EXPECT_NE(pixel(chart, c, y), kMoonTable.colour[k]) << "row " << i << " moon " << k;
        ++checkedHidden;
      }
    }
  }
  // Without these counts the test would also pass if the conditions above skipped every moon.
  EXPECT_GT(checkedVisible, 700);
  EXPECT_GT(checkedHidden, 3);
}

// The curve stops at the limb: inside an occultation or eclipse found to the
// second, a row whose instant is half an hour or more from either end holds
// no pixel of the moon.
TEST_F(TrackChartMonth, HiddenStretchesAreLeftOut) {
  const TrackChart& chart = *chart_;
  SpanEngine engine;
  // The engine starts at the chart's own start, so event seconds divided by 3600 are row numbers.
  startSpanEngine(engine, ModelChoice::Tass, chart.startT);
  int rowsChecked = 0;
  for (const MoonEvent& e : findSpanEvents(engine, 3 * 86400.0)) {
    // Only these two kinds hide the moon; during a transit or a shadow its curve goes on.
    if (e.kind != EventKind::Occultation && e.kind != EventKind::Eclipse) continue;
    if (!e.hasStart || !e.hasEnd) continue;
    // The first row at least 1800 s after the start, up to the last one 1800 s before the end.
    // From 5000 s to 12000 s only row 2 (7200 s) is checked, as row 3 (10800 s) is past 10200 s.
    for (int i = int(std::ceil((e.startSeconds + 1800) / 3600)); i * 3600.0 <= e.endSeconds - 1800;
         ++i) {
      for (long c = 0; c < kTrackWidth; ++c)
        ASSERT_NE(pixel(chart, c, kTrackPlotTop + i), kMoonTable.colour[e.moon])
            << "row " << i << " moon " << e.moon;
      ++rowsChecked;
    }
  }
  EXPECT_GT(rowsChecked, 10);
}

TEST_F(TrackChartMonth, GreyBandsOfRingsAndGlobe) {
  const TrackChart& chart = *chart_;
  for (int i : {0, 200, 500, 720}) {
    const EphemerisRow& r = ephemeris_[i][0];
    const double c = std::cos(r.poleAngle), s = std::sin(r.poleAngle);
    const double b = std::sin(r.earthLatitude);
    // Half the east-west extent of a tilted ring: an ellipse with axes 1 and the sine of the
    // latitude, turned by the pole angle. With a pole angle of 0 it is the full radius; edge-on it
    // is the radius times the cosine.
    const double ring = kRingBandOuter[2] * std::sqrt(c * c + b * b * s * s) / r.distance;
    const GlobeOutline g = apparentGlobe(r.earthLatitude);
    const double globe = std::hypot(g.equatorial * c, g.polar * s) / r.distance;
    const long y = kTrackPlotTop + i;
    auto column = [&](double west) {
      return long(std::nearbyint(kTrackCentreX + west * chart.pixelsPerArcsec));
    };
    int exact = 0, total = 0;
    for (long x = column(-ring); x <= column(ring); ++x) {
      // The globe is expected over the rings wherever the two overlap.
      const int expected =
          (x >= column(-globe) && x <= column(globe)) ? kTrackGlobeColour : kTrackRingColour;
      const int got = pixel(chart, x, y);
      bool moonColour = false;
      for (int k = 0; k < kMoonCount; ++k) moonColour = moonColour || got == kMoonTable.colour[k];
      EXPECT_TRUE(got == expected || moonColour) << "row " << i << " x " << x;
      exact += got == expected;
      ++total;
    }
    // Moon colours are accepted above, so this keeps a band made mostly of other colours from
    // passing.
    EXPECT_GT(exact, total * 2 / 3);
    // One column beyond each end neither grey may appear, which fixes the width of the band and
    // not only its filling.
    for (long x : {column(-ring) - 1, column(ring) + 1}) {
      EXPECT_NE(pixel(chart, x, y), kTrackRingColour);
      EXPECT_NE(pixel(chart, x, y), kTrackGlobeColour);
    }
  }
}

TEST_F(TrackChartMonth, CaptionLegendAndDayLabels) {
  const TrackChart& chart = *chart_;
  EXPECT_TRUE(showsText(chart, 8, 0,
                        "Saturn's moons from 2025-06-01 00:00 UT, 30 days (model: tass)",
                        kTrackTextColour));
  EXPECT_TRUE(showsText(chart, 8, 16, "Mimas", kMoonTable.colour[0]));
  // Seven cells of 8 pixels on: five letters of Mimas and a gap of two.
  EXPECT_TRUE(showsText(chart, 8 + 7 * 8, 16, "Enceladus", kMoonTable.colour[1]));
  const std::string across = "1100 arc sec across, one row per hour";
  EXPECT_EQ(chart.widthArcsec, 1100);
  // Centred text starts half its length to the left, 4 pixels for each character: 37 characters
  // start 148 pixels before the centre.
  EXPECT_TRUE(
      showsText(chart, kTrackCentreX - long(across.size()) * 4, 32, across, kTrackTextColour));
  // A day is 24 rows, and a label starts 8 rows higher so that its 16 rows are centred on
  // midnight. The last two cases cross the end of the month.
  for (const auto& [day, label] : std::vector<std::pair<int, std::string>>{
           {0, "Jun 1"}, {1, "Jun 2"}, {29, "Jun 30"}, {30, "Jul 1"}})
    EXPECT_TRUE(showsText(chart, 4, kTrackPlotTop + 24 * day - 8, label, kTrackTextColour))
        << label;
  for (int i = 1; i < 24; ++i)  // no tick but at 0 h
    EXPECT_EQ(pixel(chart, kTrackPlotLeft - 5, kTrackPlotTop + 24 + i), 0);
  EXPECT_EQ(pixel(chart, kTrackPlotLeft - 5, kTrackPlotTop + 24), kTrackRingColour);
}

TEST_F(TrackChartMonth, PngHoldsThePixelsWithTheScreensPalette) {
  const TrackChart& chart = *chart_;
  const std::string path = testing::TempDir() + "track_chart_test.png";
  ASSERT_TRUE(writeTrackPng(chart, path));
  FILE* in = std::fopen(path.c_str(), "rb");
  ASSERT_NE(in, nullptr);
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this point, where setjmp then returns a value other
  // than zero and the test fails. It has to be set before the first reading call.
  ASSERT_FALSE(setjmp(png_jmpbuf(png)));
  png_init_io(png, in);
  png_read_info(png, info);
  EXPECT_EQ(png_get_image_width(png, info), png_uint_32(kTrackWidth));
  ASSERT_EQ(png_get_image_height(png, info), png_uint_32(chart.height));
  EXPECT_EQ(png_get_bit_depth(png, info), 8);
  EXPECT_EQ(png_get_color_type(png, info), PNG_COLOR_TYPE_PALETTE);
  png_colorp palette = nullptr;
  int entries = 0;
  png_get_PLTE(png, info, &palette, &entries);
  ASSERT_EQ(entries, 16);
  // The palette in the file has separate bytes; they are packed with red highest to compare with
  // the screen's colours.
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(uint32_t(palette[i].red) << 16 | uint32_t(palette[i].green) << 8 | palette[i].blue,
              kPalette[i]);
  // One byte a pixel is enough because the file was found to have 8-bit palette indices.
  std::vector<uint8_t> row(kTrackWidth);
  bool same = true;
  for (int y = 0; y < chart.height; ++y) {
    png_read_row(png, row.data(), nullptr);
    same =
        same && std::equal(row.begin(), row.end(), chart.pixels.begin() + size_t(y) * kTrackWidth);
  }
  EXPECT_TRUE(same);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(in);
  std::remove(path.c_str());
}

TEST(TrackChart, StartsOnAWholeHourAndNamesItsModel) {
  const double whole = dateToJulianDay(6, 1, 2025, 13).t;
  EXPECT_EQ(trackStartT(whole), whole);
  const double later = dateToJulianDay(6, 1, 2025, 13.2745).t;
  // Times are in centuries, so the difference is turned into seconds and may be off by a
  // millisecond.
  EXPECT_NEAR((trackStartT(later) - whole) * kSecondsPerCentury, 0, 1e-3);
  const TrackChart chart = drawTrackChart(ModelChoice::Spec, later, 0.5, 300);
  // Half a day is 12 hours, and the row at the end makes 13.
  EXPECT_EQ(chart.rows, 13);
  EXPECT_EQ(chart.widthArcsec, 300);
  EXPECT_EQ(chart.pixelsPerArcsec, (kTrackPlotRight - kTrackCentreX) / 150.0);
  EXPECT_TRUE(showsText(chart, 8, 0,
                        "Saturn's moons from 2025-06-01 13:00 UT, 0.5 days (model: spec)",
                        kTrackTextColour));
  // From 13:00 the next midnight is 11 rows down.
  EXPECT_TRUE(showsText(chart, 4, kTrackPlotTop + 11 - 8, "Jun 2", kTrackTextColour));
  EXPECT_TRUE(showsText(chart, 8, 0, "Saturn", kTrackTextColour));
  // The built-in model: the fixed globe ellipse of its event states.
  const EphemerisRow first =
      hourlyEphemeris(utcStart(RunMode::Ephemeris, ModelChoice::Spec, 2025, 6, 1), 14)[13][0];
  // The table starts at 0 h, so its entry 13 is the chart's first row. The result is the globe's
  // half width in pixels.
  const double globe = std::hypot(kSaturnEquatorialSemiDiameter * std::cos(first.poleAngle),
                                  kSaturnPolarSemiDiameter * std::sin(first.poleAngle)) /
                       first.distance * chart.pixelsPerArcsec;
  // Just outside the globe the rings show, on one side at least (a moon may
  // stand on the other).
  const long east = long(std::nearbyint(kTrackCentreX - globe)) - 1;
  const long west = long(std::nearbyint(kTrackCentreX + globe)) + 1;
  EXPECT_TRUE(pixel(chart, east, kTrackPlotTop) == kTrackRingColour ||
              pixel(chart, west, kTrackPlotTop) == kTrackRingColour);
  // Two neighbouring columns are tried in the last row; one in the globe's colour is enough.
  EXPECT_EQ(pixel(chart, kTrackCentreX, kTrackPlotTop + 12) == kTrackGlobeColour ||
                pixel(chart, kTrackCentreX + 1, kTrackPlotTop + 12) == kTrackGlobeColour,
            true);
}

// Widths at the ends of what --width-arcsec takes: columns far beyond any
// integer are held far outside the page (no undefined conversion; the
// sanitizer build checks float-cast-overflow), and the page is drawn.
TEST(TrackChart, ExtremeWidths) {
  const double t0 = dateToJulianDay(6, 1, 2025, 0).t;
  for (double width : {1e-300, 1e-6, 1e6}) {
    const TrackChart chart = drawTrackChart(ModelChoice::Spec, t0, 0.25, width);
    // A quarter of a day is 6 hours, so 7 rows, whatever the width.
    EXPECT_EQ(chart.rows, 7) << width;
    EXPECT_TRUE(showsText(chart, 8, 0, "Saturn's moons", kTrackTextColour)) << width;
  }
  TrackChart tiny = drawTrackChart(ModelChoice::Spec, t0, 0.25, 1e-300);
  // Columns are held at 2 to the power 40 on either side; a value that is not a number goes to the
  // lower end.
  EXPECT_EQ(trackColumn(tiny, 1e3), int64_t(1) << 40);
  EXPECT_EQ(trackColumn(tiny, -1e3), -(int64_t(1) << 40));
  EXPECT_EQ(trackColumn(tiny, std::nan("")), -(int64_t(1) << 40));
  // The globe then fills the plot across.
  EXPECT_EQ(pixel(tiny, kTrackPlotLeft, kTrackPlotTop), kTrackGlobeColour);
  EXPECT_EQ(pixel(tiny, kTrackPlotRight, kTrackPlotTop), kTrackGlobeColour);
}

TEST(TrackChart, CommandLine) {
  const CommandLine plain = parseCommandLine({"--track", "--png", "a.png"}).commandLine;
  EXPECT_EQ(plain.mode, RunMode::Track);
  EXPECT_EQ(plain.model, ModelChoice::Tass);
  EXPECT_EQ(plain.spanDays, 30);
  // Zero is what is stored when no width is given; it cannot be typed, as the cases below refuse
  // --width-arcsec 0.
  EXPECT_EQ(plain.widthArcsec, 0);
  EXPECT_EQ(plain.pngPath, "a.png");
  const CommandLine given =
      parseCommandLine({"--track", "--jd", "2460827.5", "--days", "7", "--width-arcsec", "600",
                        "--png", "b.png", "--model", "spec"})
          .commandLine;
  EXPECT_EQ(given.model, ModelChoice::Spec);
  EXPECT_EQ(given.widthArcsec, 600);
  EXPECT_EQ(given.spanDays, 7);
  struct Case {
    std::vector<std::string> args;
    // The option that the error message must mention; the rest of the wording is left free.
    const char* named;
  } cases[] = {
      {{"--track"}, "--png"},
      {{"--track", "--png", "a.png", "--days", "3661"}, "--days"},
      {{"--track", "--png", "a.png", "--width-arcsec", "0"}, "--width-arcsec"},
      {{"--track", "--png", "a.png", "--width-arcsec", "wide"}, "--width-arcsec"},
      {{"--track", "--png", "a.png", "--screen-text", "-"}, "--screen-text"},
      {{"--track", "--events", "--png", "a.png"}, "--track"},
      {{"--headless", "--width-arcsec", "600"}, "--width-arcsec"},
  };
  for (const Case& c : cases) {
    const CommandLineResult r = parseCommandLine(c.args);
    EXPECT_FALSE(r.ok) << c.named;
    EXPECT_NE(r.error.find(c.named), std::string::npos) << r.error;
  }
}

TEST(TrackChart, TheProgramWritesThePng) {
  const std::string path = testing::TempDir() + "track_chart_program.png";
  const std::string command = std::string(SATURNCHART_BINARY) +
                              " --track --utc 2025-06-01T00:00 --days 2 --png " + path + " 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  FILE* in = std::fopen(path.c_str(), "rb");
  ASSERT_NE(in, nullptr);
  unsigned char signature[8] = {};
  EXPECT_EQ(std::fread(signature, 1, 8, in), 8u);
  std::fclose(in);
  // png_sig_cmp returns 0 when the bytes match the PNG signature.
  EXPECT_EQ(png_sig_cmp(signature, 0, 8), 0);
  std::remove(path.c_str());
  const std::string bad =
      std::string(SATURNCHART_BINARY) + " --track --days 3661 --png " + path + " 2>/dev/null";
  const int raw = std::system(bad.c_str());
  // std::system returns a wait status, so the exit code 2 of a refused command line has to be
  // taken out of it.
  EXPECT_EQ(WEXITSTATUS(raw), 2);
}

}  // namespace

}  // namespace saturnchart
