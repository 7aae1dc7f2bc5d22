// SPDX-License-Identifier: GPL-3.0-or-later
// The screen's row stamps as the window relies on them: between any two
// looks, every pixel row the program changed carries a newer stamp
// whenever the changes were all stamped.
#include <gtest/gtest.h>

#include <memory>

#include "chart/script_frontend.h"
#include "chart/settings_dir.h"
#include "display/screen.h"

namespace saturnchart {

namespace {

using RowStamps = InSettingsDir;

// Runs from the dialogue answers with keys at given steps, and at every
// status line checks the rows changed since the last one against their
// stamps. Gives the share of looks whose changes were all stamped.
double checkStamps(const std::string& answers, double steps, std::map<double, std::string> keys) {
  auto run = std::make_unique<ProgramRun>();
  auto seen = std::make_unique<Screen>(run->platform.screen);
  int looks = 0, stamped = 0;
  run->frontend.onStatusLine = [&](double step) {
    const Screen& now = run->platform.screen;
    ++looks;
    if (rowsStampedSince(now, seen->revision, seen->stampedRevision)) {
      ++stamped;
      for (int y = 0; y < kScreenHeight; ++y) {
        const size_t row = size_t(y) * kScreenWidth;
        const bool same = std::equal(now.pixels.begin() + long(row),
                                     now.pixels.begin() + long(row + kScreenWidth),
                                     seen->pixels.begin() + long(row));
        if (!same) {
          ASSERT_GT(now.rowRevision[size_t(y)], seen->revision) << step << " " << y;
        }
      }
    }
    *seen = now;
  };
  run->type(answers);
  run->frontend.keysAfterStatusLine = std::move(keys);
  run->frontend.stopAfterStep = steps;
  run->run();
  EXPECT_GT(looks, steps / 2);
  return looks > 0 ? double(stamped) / looks : 0;
}

// Trails, the grid, zoom, backwards time, the eyepiece view and back, a
// pause, a new date through the dialogue, south up: most looks are known by
// their stamps (the steps that redraw the globe write it directly).
TEST_F(RowStamps, EveryRowTheChartChangesCarriesANewerStamp) {
  const std::map<double, std::string> keys = {{3, "T"},
                                              {20, "G"},
                                              {40, "Z"},
                                              {60, "Z"},
                                              {80, "B"},
                                              {100, "M"},
                                              {120, "T"},
                                              {140, "EA"},
                                              {160, "E\x1b"},
                                              {180, "xx"},
                                              {200, "R"},
                                              {220, "F"},
                                              {240,
                                               "\x1b"
                                               "D6,1,2025\r2.5\r600\rY"}};
  const double share = checkStamps("D3,15,2024\r13.45\r3600\rN", 320, keys);
  EXPECT_GT(share, 0.5);
}

}  // namespace

}  // namespace saturnchart
