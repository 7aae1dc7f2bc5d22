// SPDX-License-Identifier: GPL-3.0-or-later
// Real time: the chart's instant held to the system clock. Before each step
// the time step is set so that the step lands on the clock's instant, kept
// at the offset the chart had from the clock when real time began (none when
// it starts at now); a front end that was covered or busy catches up at its
// next step instead of drifting. F, S or B leave real time with the step
// they make from the front end's real-time step; ESC (a new date) leaves it
// too. While the chart is paused or in the eyepiece menu time stands, and
// catches up after.
#pragma once
#include "chart/chart_core.h"

namespace saturnchart {

// Whether the chart's key leaves real time: F, S, B (either case) and ESC,
// as the key table (chart/key_commands.h) says.
bool leavesRealTime(int key);

class RealTimeClock {
 public:
  // Real time from the chart's present instant on. nowJulianDay: the system
  // clock, Julian day (UT). stepSeconds: the front end's real-time step (one
  // step's share of a second at its pace), what F, S and B start from.
  void begin(const ChartCore& core, double nowJulianDay, double stepSeconds);
  bool on() const { return on_; }

  // Before a run of the core that takes at most one step and its key
  // handling: sets SimClock.step so that the step lands on the clock, or,
  // when the key that the step's key handling takes leaves real time, to the
  // real-time step, and real time ends.
  void beforeRun(ChartCore& core, double nowJulianDay);

 private:
  bool on_ = false;
  double offset_ = 0;  // chart instant minus the clock's, Julian centuries
  double step_ = 0;    // the real-time step, Julian centuries
};

}  // namespace saturnchart
