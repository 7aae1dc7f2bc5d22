// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the number reader of the line input. The first byte picks
// how many numbers are asked for (1 to 3); the rest is a typed line.
//
// - parseNumberLine accepts exactly count comma-separated decimal numbers,
//   each checked here against a grammar of its own and against strtod.
// - The same bytes typed as keys (Enter ends a line, Backspace edits) go
//   through a number prompt on a screen; the echo stays on the grid and the
//   numbers read are finite.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/decimal_number.h"
#include "chart/host.h"
#include "chart/line_input.h"

using namespace saturnchart;

namespace {

void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_line_input: %s\n", what);
    std::abort();
  }
}

bool digit(char c) { return c >= '0' && c <= '9'; }

// [+-] digits [. digits] or [+-] [digits] . digits, then [eE [+-] digits].
bool decimalSyntax(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && digit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && digit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t exponentDigits = 0;
    while (i < s.size() && digit(s[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == s.size();
}

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// One field: the reader's verdict against the grammar and strtod.
void checkField(std::string_view field) {
  double value = 0;
  const DecimalParse result = parseDecimalNumber(field, value);
  const bool syntax = decimalSyntax(field);
  if (!syntax) {
    check(result == DecimalParse::notANumber, "text outside the grammar read as a number");
    return;
  }
  const std::string text(field);
  errno = 0;
  const double expected = std::strtod(text.c_str(), nullptr);
  if (std::isinf(expected)) {
    check(result == DecimalParse::overflow, "a number beyond the doubles not called too large");
    return;
  }
  check(result == DecimalParse::ok, "a well-formed number refused");
  check(std::isfinite(value), "a number read as not finite");
  check(value == expected && std::signbit(value) == std::signbit(expected),
        "a number read differently from strtod");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int count = data[0] % 3 + 1;
  const std::string_view line(reinterpret_cast<const char*>(data + 1), size - 1);

  // The fields of the line, as the reader splits them.
  std::vector<std::string_view> fields;
  for (std::string_view rest = line;;) {
    const size_t comma = rest.find(',');
    fields.push_back(trimBlanks(rest.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  bool allNumbers = true;
  for (std::string_view field : fields) {
    checkField(field);
    double ignored;
    allNumbers = allNumbers && parseDecimalNumber(field, ignored) == DecimalParse::ok;
  }
  const std::optional<std::vector<double>> numbers = parseNumberLine(line, count);
  check(numbers.has_value() == (allNumbers && int(fields.size()) == count),
        "a line taken or refused against its fields");
  if (numbers) {
    check(int(numbers->size()) == count, "a line giving the wrong count of numbers");
    for (double x : *numbers) check(std::isfinite(x), "a line giving a number that is not finite");
  }

  // The same bytes typed at a prompt.
  Platform platform;
  NumberPrompt prompt;
  prompt.begin(platform.screen, "MO,DY,YR(4DIGIT): ", count);
  for (unsigned char c : line) {
    const std::optional<std::vector<double>> read =
        prompt.feed(platform.screen, c == '\n' ? kKeyEnter : c);
    const Screen& screen = platform.screen;
    check(screen.cursorRow >= 1 && screen.cursorRow <= kTextRows && screen.cursorColumn >= 1 &&
              screen.cursorColumn <= kTextColumns + 1,
          "text cursor off the grid");
    if (!read) continue;
    check(int(read->size()) == count, "the prompt gave the wrong count");
    for (double x : *read) check(std::isfinite(x), "the prompt gave a number that is not finite");
    prompt.begin(platform.screen, "MO,DY,YR(4DIGIT): ", count);
  }
  return 0;
}
