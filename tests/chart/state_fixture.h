// SPDX-License-Identifier: GPL-3.0-or-later
// Headless fixture for tests of key-driven drawing: the program's start-up
// state, and keys fed from its queue.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "chart/chart_drawing.h"
#include "chart/host.h"
#include "chart/program_state.h"
#include "common/drawn_chart.h"
#include "common/screen_counts.h"
#include "display/screen.h"

namespace saturnchart {

// Waits of a test for keys: a wait with an empty queue runs the hook, which
// may queue keys.
struct KeyWaits {
  std::function<void(Platform&)> onWait;
  int waits = 0;
};

class StateTest : public ::testing::Test {
 protected:
  StateTest() {
    initProgramState(state, platform);
    setUpDrawnChart(state.view, state.saturn);
  }

  Screen& screen() { return platform.screen; }
  int pixel(int x, int y) { return readPixel(platform.screen, x, y); }
  std::string row(int r) { return std::string(textRow(platform.screen, r)); }
  void keys(std::initializer_list<int> codes) {
    for (int c : codes) platform.keyboard.queue.push_back(c);
  }
  // Number of pixels of this colour in the rectangle, edges included.
  int count(int colour, int x0 = 0, int y0 = 0, int x1 = kScreenWidth - 1,
            int y1 = kScreenHeight - 1) {
    return countPixels(platform.screen, colour, x0, y0, x1, y1);
  }

  // Gives the queued keys to feed one by one until it returns true (then
  // true), or until a wait finds no key (then false).
  template <typename Feed>
  bool feedKeys(Feed feed) {
    for (;;) {
      if (platform.keyboard.queue.empty()) {
        ++frontend.waits;
        if (frontend.onWait) frontend.onWait(platform);
        if (platform.keyboard.queue.empty()) return false;
      }
      const int key = platform.keyboard.queue.front();
      platform.keyboard.queue.pop_front();
      if (feed(key)) return true;
    }
  }

  KeyWaits frontend;
  Platform platform;
  ProgramState state;
};

}  // namespace saturnchart
