// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/step_loop.h"

#include <cmath>
#include <string>
#include <string_view>

#include "base/julian_day.h"
#include "chart/chart_drawing.h"
#include "chart/moon_step.h"
#include "chart/step_altitudes.h"

namespace saturnchart {

namespace {

// The clock moved on by one step: the instant's Julian day and date.
void advanceTime(ProgramState& state) {
  SimClock& clock = state.clock;
  clock.t = clock.t + clock.step;
  state.julianDay = julianDayOfT(clock.t);
  state.date = julianDayToDate(state.julianDay);
}

// The end of every step: the site's altitudes, the counter, the moons'
// markers, the status line.
void finishStep(ProgramState& state) {
  computeStepAltitudes(state);
  state.clock.stepCount = state.clock.stepCount + 1;
  plotMarkers(state);
  printStatusLine(state);
}

}  // namespace

void fullStep(ProgramState& state) {
  // A full step shows again the instant of the light step before it: the
  // time goes back one step here and forward again in advanceTime, as it
  // always has. This is intended; "fixing" it would move every later
  // instant of the chart.
  state.clock.t = state.clock.t - state.clock.step;
  advanceTime(state);
  computeFullStepSky(state);
  drawFullFrame(state);
  // The grid flag stays in force across full steps: draw it again, as the
  // redraw after a zoom does, so that the flag and the picture agree.
  if (state.view.grid) drawGridLines(state);
  resetMarkers(state);
  printLegend(state);
  printKeyList(state);
  finishStep(state);
}

void lightStep(ProgramState& state) { stepBody(state); }

void stepBody(ProgramState& state) {
  advanceTime(state);
  computeLightStepMoons(state);
  finishStep(state);
}

namespace {

// The notice of a held step: text row 30 from column 24, right of the side
// column and below the key help, a place nothing else writes to.
constexpr int kNoticeRow = 30;
constexpr int kNoticeColumn = 24;

// Made once: it is looked for after every step.
const std::string& holdNotice() {
  static const std::string notice = std::string("TIME STOPS: ") + kChartYearsText;
  return notice;
}

bool noticeShown(const Screen& screen) {
  const std::string& notice = holdNotice();
  const std::string_view cells(
      screen.text.data() + size_t(kNoticeRow - 1) * kTextColumns + (kNoticeColumn - 1),
      notice.size());
  return cells == notice;
}

}  // namespace

// When the step would leave the years the chart covers (or is not a finite
// number), it is run with a time step of 0: the instant is shown again and
// the notice says why. The time step is given back afterwards.
void takeStep(ProgramState& state, bool full) {
  SimClock& clock = state.clock;
  const double step = clock.step;
  const bool hold = !chartCoversTime(clock.t + step);
  struct GiveBack {
    SimClock& clock;
    double step;
    ~GiveBack() { clock.step = step; }
  } giveBack{clock, step};
  if (hold) clock.step = 0;
  if (full) {
    fullStep(state);
  } else {
    lightStep(state);
  }
  Screen& screen = state.platform->screen;
  if (hold) {
    placeCursor(screen, kNoticeRow, kNoticeColumn);
    writeText(screen, holdNotice());
  } else if (noticeShown(screen)) {
    placeCursor(screen, kNoticeRow, kNoticeColumn);
    writeText(screen, std::string(holdNotice().size(), ' '));
  }
}

bool chooseFullStep(ProgramState& state) {
  SimClock& clock = state.clock;
  if (!(std::fabs(clock.t - clock.lastFullT) > kFullStepInterval)) return false;
  clock.lastFullT = clock.t;
  return true;
}

}  // namespace saturnchart
