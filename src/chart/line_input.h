// SPDX-License-Identifier: GPL-3.0-or-later
// Line input: prompt, "? ", echo with Backspace editing, Enter ends the line;
// the line must hold exactly count comma-separated numbers, otherwise
// "Redo from start" and the prompt again. Fed one key at a time, so that the
// program never waits inside it.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/screen.h"

namespace saturnchart {

class NumberPrompt {
 public:
  // Writes "PROMPT? " and starts a line. count: numbers the line must hold.
  void begin(Screen& screen, std::string_view prompt, int count);
  // Takes one typed key: echoes it, edits the line, and at Enter gives the
  // numbers, or says "Redo from start" and asks again (nothing given).
  std::optional<std::vector<double>> feed(Screen& screen, int key);

 private:
  void startLine(Screen& screen);
  std::string prompt_;
  int count_ = 0;
  int room_ = 0;  // characters the line may hold
  std::string line_;
};

// The numbers of one typed line, or nothing when it does not hold exactly
// count numbers.
std::optional<std::vector<double>> parseNumberLine(std::string_view line, int count);

}  // namespace saturnchart
