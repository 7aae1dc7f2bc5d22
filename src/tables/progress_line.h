// SPDX-License-Identifier: GPL-3.0-or-later
// A one-line progress bar for long runs of the tables and the track chart:
// how much is done and the date reached, rewritten in place on a terminal,
// and cleared when the run ends. Nothing at all goes out when the stream is
// not a terminal, so that pipes and files stay clean.
#pragma once
#include <chrono>
#include <cstdio>
#include <string>

namespace saturnchart {

class ProgressLine {
 public:
  // out: the stream of the bar, nothing written when show is false. The bar
  // first shows once delay has passed since construction (short runs show
  // none) and is then redrawn at most once per interval.
  ProgressLine(std::FILE* out, bool show, std::chrono::milliseconds delay,
               std::chrono::milliseconds interval);
  // On standard error, while it is a terminal; after 0.5 s, 5 times a second.
  // sharing, when given, is a stream the run writes to as it goes: while that
  // is a terminal too, the bar would come between its lines, and is not shown.
  static ProgressLine onStandardError(std::FILE* sharing = nullptr);
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // done: fraction 0..1 of the run; julianDay: the instant (UT) reached.
  void update(double done, double julianDay);
  // The same for a run without a known end: text in place of the bar.
  void show(const std::string& text);
  // Clears the line if it was shown (also done by the destructor).
  void finish();

  // The text of the bar, without the carriage return.
  static std::string barText(double done, double julianDay);

 private:
  bool due() const;  // shown, past the delay and the interval since the last
  std::FILE* out_;
  bool show_;
  bool shown_ = false;
  size_t shownLength_ = 0;  // characters of the bar on the line
  std::chrono::steady_clock::time_point start_, last_;
  std::chrono::milliseconds delay_, interval_;
};

}  // namespace saturnchart
