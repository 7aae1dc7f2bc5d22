// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/progress_line.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "calendar/calendar.h"

namespace saturnchart {

namespace {

// Redraws a single line of text by starting each write with a carriage return. update makes the
// bar's text and passes it to show, which writes it and remembers how much of the line is used.
// finish blanks that much again. due decides whether a draw may happen at all.
constexpr int kBarWidth = 40;  // characters between the brackets

}  // namespace

// last_ copies start_, which relies on start_ being declared before it in the class.
ProgressLine::ProgressLine(std::FILE* out, bool show, std::chrono::milliseconds delay,
                           std::chrono::milliseconds interval)
    : out_(out),
      show_(show),
      start_(std::chrono::steady_clock::now()),
      last_(start_),
      delay_(delay),
      interval_(interval) {}

ProgressLine ProgressLine::onStandardError(std::FILE* sharing) {
  const bool show = isatty(fileno(stderr)) == 1 && !(sharing && isatty(fileno(sharing)) == 1);
  return ProgressLine(stderr, show, std::chrono::milliseconds(500), std::chrono::milliseconds(200));
}

ProgressLine::~ProgressLine() { finish(); }

std::string ProgressLine::barText(double done, double julianDay) {
  done = std::min(std::max(done, 0.0), 1.0);
  // Rounding down keeps the bar from looking complete early: 0.999 gives 39 marks and 99%.
  const int filled = static_cast<int>(std::floor(done * kBarWidth));
  char percent[8];
  std::snprintf(percent, sizeof percent, "%3d%%", static_cast<int>(std::floor(done * 100)));
  return "[" + std::string(filled, '#') + std::string(kBarWidth - filled, '.') + "] " + percent +
         "  " + isoDateText(utcSecond(julianDay));
}

bool ProgressLine::due() const {
  if (!show_) return false;
  const auto now = std::chrono::steady_clock::now();
  // The interval counts only while a bar is on the line, so the first draw waits for the delay
  // alone.
  return now - start_ >= delay_ && !(shown_ && now - last_ < interval_);
}

void ProgressLine::update(double done, double julianDay) {
  // Asking here saves building the text on calls that draw nothing; show asks again for its direct
  // callers.
  if (due()) show(barText(done, julianDay));
}

void ProgressLine::show(const std::string& text) {
  if (!due()) return;
  last_ = std::chrono::steady_clock::now();
  shown_ = true;
  // A shorter bar (a date with fewer digits) blanks what the last one left.
  const std::string blanks(shownLength_ > text.size() ? shownLength_ - text.size() : 0, ' ');
  // The longest length is kept, since finish must blank the widest text drawn.
  shownLength_ = std::max(shownLength_, text.size());
  std::fprintf(out_, "\r%s%s", text.c_str(), blanks.c_str());
  std::fflush(out_);
}

void ProgressLine::finish() {
  // A second call writes nothing, so the destructor may follow an explicit finish.
  if (!shown_) return;
  shown_ = false;
  std::fprintf(out_, "\r%s\r", std::string(shownLength_, ' ').c_str());
  shownLength_ = 0;
  std::fflush(out_);
}

}  // namespace saturnchart
