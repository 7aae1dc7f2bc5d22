// SPDX-License-Identifier: GPL-3.0-or-later
// The headless runner: keys come from scripts given on the command line, the
// screen goes to a PNG and/or a text dump, and nothing ever waits.
#pragma once
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "chart/chart_core.h"
#include "command_line/key_script.h"

namespace saturnchart {

struct HeadlessOptions {
  std::vector<int> typedKeys;        // --type: queued at start
  std::vector<StepKeys> stepKeys;    // --at N:KEYS, in the order given
  std::optional<double> stopAtStep;  // --steps N: end after the key handling of step N
  std::string pngPath;               // --png FILE; empty for none
  std::string screenTextPath;        // --screen-text FILE, "-" for stdout; empty for none
  std::string overlayPngPath;        // --overlay-png FILE; empty for none
  bool overlay = true;               // false: --no-overlay, the picture without it
  bool night = false;                // --night: both pictures in shades of red only
  int labelSize = 1;                 // --label-size: the overlay's labels 1 to 3 times as large
  bool stars = true;                 // false: --no-stars, the overlay without the field stars
  double starLimit = std::numeric_limits<double>::infinity();  // --star-limit: none fainter
};

// Drives the core with the scripts: the --type keys first, the keys of
// --at N right after the status line of step N. Ends after the key handling
// of step --steps, when the program waits for a key the scripts do not give
// (said on stderr), or at Q; then writes the outputs. A run of --steps shows
// the progress line on a terminal (ProgressLine); a run without --steps
// there shows openRunText in its place. A stop signal (SIGINT,
// SIGTERM, SIGHUP, ...) ends the run at the step reached: the outputs are
// written as they stand, then the signal ends the program (status 128 + N).
// Returns the exit status: the program's, or 1 when an output could not be
// written.
int runHeadless(ChartCore& core, const HeadlessOptions& options);

// The progress line of a run without --steps: how it ends, and the date
// (UT) reached.
std::string openRunText(double julianDay);

// Writes the PNG and the screen text that were asked for; false when one
// of them could not be written (said on stderr).
bool writeHeadlessOutputs(const Screen& screen, const HeadlessOptions& options);

// Writes the picture with the overlay, if asked for: the screen at zoom 2
// (1280x960) with the overlay of the chart as the core left it, RGB; false,
// said on stderr, when it cannot be written.
bool writeOverlayPicture(const ChartCore& core, const HeadlessOptions& options);

// The 30 text rows, trailing blanks removed, one per line.
void writeScreenText(const Screen& screen, std::ostream& out);

}  // namespace saturnchart
