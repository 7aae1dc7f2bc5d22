// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/line_input.h"

#include <algorithm>
#include <string>

#include "base/decimal_number.h"
#include "base/key_codes.h"

namespace saturnchart {

namespace {

// Longest line the user may type; never more than the rest of the row.
constexpr int kMaxLineLength = 70;

// Strips spaces only, not tabs; the result is a view into the caller's text, empty for an
// all-blank field.
std::string_view trimBlanks(std::string_view s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of(' ');
  return s.substr(first, last - first + 1);
}

}  // namespace

// Each comma-separated field must parse before the count is compared: with count 2, "3, 4" gives 3
// and 4, while "3,4,5" gives nothing.
std::optional<std::vector<double>> parseNumberLine(std::string_view line, int count) {
  std::vector<double> numbers;
  for (;;) {
    const size_t comma = line.find(',');
    double value = 0;
    if (parseDecimalNumber(trimBlanks(line.substr(0, comma)), value) != DecimalParse::ok)
      return std::nullopt;
    numbers.push_back(value);
    // The last field ends the loop here; npos + 1 would wrap to 0, remove nothing and parse the
    // same field again without end.
    if (comma == std::string_view::npos) break;
    line.remove_prefix(comma + 1);
  }
  if (int(numbers.size()) != count) return std::nullopt;
  return numbers;
}

void NumberPrompt::begin(Screen& screen, std::string_view prompt, int count) {
  prompt_ = std::string(prompt);
  count_ = count;
  writeText(screen, prompt_ + "? ");
  startLine(screen);
}

void NumberPrompt::startLine(Screen& screen) {
  if (screen.cursorColumn > kTextColumns) {
    // The prompt filled its row: the typing starts on the next one.
    writeText(screen, " ");
    placeCursor(screen, screen.cursorRow, 1);
  }
  // The + 1 counts the cursor's own cell: in the last column one character still fits.
  room_ = std::min(kMaxLineLength, kTextColumns - screen.cursorColumn + 1);
  line_.clear();
}

std::optional<std::vector<double>> NumberPrompt::feed(Screen& screen, int key) {
  if (key == kKeyEnter) {
    writeLine(screen);
    if (auto numbers = parseNumberLine(line_, count_)) return numbers;
    writeLine(screen, "Redo from start");
    // prompt_ is passed as a view of itself, which works because begin copies it to a new string
    // before assigning.
    begin(screen, prompt_, count_);
    return std::nullopt;
  }
  if (key == kKeyBackspace) {
    // An empty line ignores Backspace, so the prompt cannot be erased.
    if (!line_.empty()) {
      line_.pop_back();
      placeCursor(screen, screen.cursorRow, screen.cursorColumn - 1);
      writeText(screen, " ");
      placeCursor(screen, screen.cursorRow, screen.cursorColumn - 1);
    }
    return std::nullopt;
  }
  if (key < 32 || key == 127 || key > 255) return std::nullopt;
  // A full line drops further characters, but Enter and Backspace were handled above and still
  // work.
  if (int(line_.size()) >= room_) return std::nullopt;
  const char c = static_cast<char>(key);
  line_.push_back(c);
  writeText(screen, std::string_view(&c, 1));
  return std::nullopt;
}

}  // namespace saturnchart
