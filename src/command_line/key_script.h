// SPDX-License-Identifier: GPL-3.0-or-later
// Key scripts of the headless runner: the characters of a text, with the
// escapes \r (Enter), \e (ESC), \b (Backspace), \t (Tab), \k (a key with no
// character, such as a cursor key), \\ (backslash) and \xHH (any code 0..255,
// two hex digits).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace saturnchart {

struct KeyScript {
  std::vector<int> keys;  // key codes in typing order
  std::string error;      // empty when the script is well formed
  bool ok() const { return error.empty(); }
};

KeyScript parseKeyScript(std::string_view text);

// Keys typed right after the status line of one animation step.
struct StepKeys {
  double step = 0;  // SimClock.stepCount at which they are typed
  std::vector<int> keys;
};

// "N:KEYS" as given to --at; error set when N is not a whole number >= 0
// (badStep then set too) or KEYS is malformed.
struct StepKeysParse {
  StepKeys stepKeys;
  std::string error;
  bool badStep = false;
  bool ok() const { return error.empty(); }
};

StepKeysParse parseStepKeys(std::string_view text);

}  // namespace saturnchart
