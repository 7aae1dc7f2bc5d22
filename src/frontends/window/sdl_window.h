// SPDX-License-Identifier: GPL-3.0-or-later
// The window front end: a thin loop over the core's runs that shows the
// screen in an SDL2 window scaled by a whole factor with the overlay over it,
// feeds key presses to the keyboard queue (all but F1, F2, F3, F5, F6, F12
// and PrintScreen, which it takes itself) and paces the animation, in real time
// when asked.
// (SDL itself stays inside sdl_window.cpp.)
#pragma once
#include <limits>
#include <memory>
#include <string>

#include "chart/chart_core.h"

namespace saturnchart {

struct SdlWindowOptions {
  std::string title = "saturnchart";
  int zoom = 0;                // whole scale factor; 0 picks the largest that fits the display
  double stepsPerSecond = 60;  // steps per second at most (0.5: one every two seconds); 0 unpaced
  bool overlay = true;         // the overlay on at start (F2 turns it off and on)
  bool realTime = false;       // the chart follows the system clock from the start
  bool night = false;          // shades of red only (F5 turns it off and on)
  int labelSize = 1;           // the overlay's labels 1 to 3 times as large (F6 steps)
  bool stars = true;           // the field stars on the overlay (F4 turns them off and on)
  double starLimit = std::numeric_limits<double>::infinity();  // none fainter (--star-limit)
};

// The largest whole zoom, at least 1, whose window fits a display's usable
// room of width x height pixels (32 of the height kept for a title bar).
int zoomThatFits(int width, int height);
// What to say when a zoom asked for makes a window larger than that room
// ("--zoom 16 makes a window of 10240x7680, larger than the display's
// 1400x1100: --zoom 1 fits"); "" when it fits.
std::string zoomNote(int zoom, int width, int height);

class SdlWindow {
 public:
  // Opens the window, or returns nullptr with the reason in message when no
  // display can be opened.
  static std::unique_ptr<SdlWindow> open(const SdlWindowOptions& options, std::string& message);
  ~SdlWindow();

  // Runs the core until the program ends (its status) or the window is
  // closed (0): keys go to its queue, the screen is shown when it changed,
  // the steps are paced at the rate, and every wait for a key sleeps.
  int run(ChartCore& core);

  struct Impl;

 private:
  explicit SdlWindow(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace saturnchart
