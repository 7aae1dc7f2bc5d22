// What the program draws on and reads from: the screen and the keyboard
// queue. A front end (window, headless runner, browser) fills the queue and
// shows the screen between the core's runs.
#pragma once
#include <deque>
#include <optional>

#include "base/fatal_error.h"
#include "base/key_codes.h"
#include "display/screen.h"

namespace saturnchart {

struct Keyboard {
  std::deque<int> queue;  // character codes, oldest first
};

struct Platform {
  Screen screen;
  Keyboard keyboard;
};

// Takes a key if one is queued, never waits.
std::optional<int> pollKey(Platform& platform);

}  // namespace saturnchart
