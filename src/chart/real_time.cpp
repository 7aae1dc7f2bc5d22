// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/real_time.h"

#include "base/constants.h"
#include "chart/key_commands.h"

namespace saturnchart {

namespace {

// Julian day (UT) to T, Julian centuries from JD 2451545.0.
double centuriesOf(double julianDay) { return (julianDay - 2451545.0) / 36525; }

}  // namespace

bool leavesRealTime(int key) {
  const ChartKey* row = findChartKey(key);
  return row != nullptr && row->leavesRealTime;
}

void RealTimeClock::begin(const ChartCore& core, double nowJulianDay, double stepSeconds) {
  on_ = true;
  offset_ = core.state().clock.t - centuriesOf(nowJulianDay);
  step_ = stepSeconds / kSecondsPerCentury;
}

void RealTimeClock::beforeRun(ChartCore& core, double nowJulianDay) {
  if (!on_) return;
  if (!core.chartShown()) {
    on_ = false;  // the dialogue: a new date
    return;
  }
  if (core.waitingForKey()) return;  // paused, or the eyepiece menu
  ProgramState& state = core.state();
  const std::deque<int>& queue = state.platform->keyboard.queue;
  if (!queue.empty() && leavesRealTime(queue.front())) {
    on_ = false;
    state.clock.step = step_;
    return;
  }
  state.clock.step = (centuriesOf(nowJulianDay) + offset_) - state.clock.t;
}

}  // namespace saturnchart
