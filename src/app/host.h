// What the program asks of its host: the screen, the keyboard queue and a
// front end (window or headless runner) that fills the queue and shows the
// screen.
#pragma once
#include <deque>
#include <optional>
#include <string>

#include "base/fatal_error.h"
#include "base/key_codes.h"
#include "display/screen.h"

namespace saturnchart {

struct Keyboard {
  std::deque<int> queue;  // character codes, oldest first
};

// Leaves the program with an exit status (Q in the dialogue, window closed,
// headless script exhausted).
struct ProgramExit {
  int status = 0;
};

struct Platform;

// A front end. The core calls it only at these points.
class Frontend {
 public:
  virtual ~Frontend() = default;
  // The core must wait for a key and the queue is empty: block until at
  // least one key is queued, or throw ProgramExit.
  virtual void waitForKey(Platform& platform) = 0;
  // Before every non-blocking key poll of the animation (once per step).
  virtual void beforePoll(Platform&) {}
  // A short pause of about this many seconds (the dialogue's "REENTER").
  virtual void pause(Platform&, double /*seconds*/) {}
  // The status line of animation step stepCount has just been printed.
  virtual void afterStatusLine(Platform&, double /*stepCount*/) {}
  // The key handling of animation step stepCount is done.
  virtual void afterKeyHandling(Platform&, double /*stepCount*/) {}
};

struct Platform {
  Screen screen;
  Keyboard keyboard;
  Frontend* frontend = nullptr;
};

// Waits for one key (no echo) and takes it.
int waitKey(Platform& platform);
// Takes a key if one is queued, never waits.
std::optional<int> pollKey(Platform& platform);

}  // namespace saturnchart
