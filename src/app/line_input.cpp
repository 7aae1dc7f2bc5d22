/*
 * Turns typed text into numbers. readNumbers prompts, readLine collects and echoes keys until
 * Enter, and parseNumberLine splits the text at commas; a line that fails to parse brings the
 * prompt back, so the caller gets exactly count numbers.
 */
#include "app/line_input.h"

#include <algorithm>
#include <string>

#include "base/decimal_number.h"

namespace saturnchart {

namespace {

// Longest line the user may type; never more than the rest of the row.
constexpr int kMaxLineLength = 70;

std::string_view trimBlanks(std::string_view s) {
  const size_t first = s.find_first_not_of(' ');
  // An empty or all-blank piece becomes an empty view, which the number parser refuses.
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of(' ');
  return s.substr(first, last - first + 1);
}

// Reads one line with echo; Enter ends it and the screen line.
std::string readLine(Platform& platform) {
  Screen& screen = platform.screen;
  if (screen.cursorColumn > kTextColumns) {
    // The prompt filled its row: the typing starts on the next one.
    writeText(screen, " ");
    placeCursor(screen, screen.cursorRow, 1);
  }
  // The limit is fixed before typing starts, so the echo stays on one row and Backspace only has
  // to move the cursor one column left.
  const int room = std::min(kMaxLineLength, kTextColumns - screen.cursorColumn + 1);
  std::string line;
  for (;;) {
    const int key = waitKey(platform);
    if (key == kKeyEnter) {
      writeLine(screen);
      return line;
    }
    if (key == kKeyBackspace) {
      if (!line.empty()) {
        line.pop_back();
        placeCursor(screen, screen.cursorRow, screen.cursorColumn - 1);
        writeText(screen, " ");
        placeCursor(screen, screen.cursorRow, screen.cursorColumn - 1);
      }
      continue;
    }
    // Control codes, 127 and codes above 255 are ignored; the last would not fit the single char
    // stored and echoed.
    if (key < 32 || key == 127 || key > 255) continue;
    if (int(line.size()) >= room) continue;
    const char c = static_cast<char>(key);
    line.push_back(c);
    writeText(screen, std::string_view(&c, 1));
  }
}

}  // namespace

std::optional<std::vector<double>> parseNumberLine(std::string_view line, int count) {
  std::vector<double> numbers;
  for (;;) {
    const size_t comma = line.find(',');
    double value = 0;
    // Without a comma, substr(0, npos) takes the whole rest. "1,,2" and "1,2," both fail here on
    // their empty piece, as does a number that overflows.
    if (parseDecimalNumber(trimBlanks(line.substr(0, comma)), value) != DecimalParse::ok)
      return std::nullopt;
    numbers.push_back(value);
    if (comma == std::string_view::npos) break;
    line.remove_prefix(comma + 1);
  }
  if (int(numbers.size()) != count) return std::nullopt;
  return numbers;
}

std::vector<double> readNumbers(Platform& platform, std::string_view prompt, int count) {
  for (;;) {
    writeText(platform.screen, std::string(prompt) + "? ");
    const std::string line = readLine(platform);
    if (auto numbers = parseNumberLine(line, count)) return *numbers;
    writeLine(platform.screen, "Redo from start");
  }
}

}  // namespace saturnchart
