// SPDX-License-Identifier: GPL-3.0-or-later
// SIGINT and SIGTERM held off while work that must not be cut runs: a table
// line, a file being written.
#pragma once

namespace saturnchart {

// While one lives, SIGINT and SIGTERM only note that they came (a signal the
// program was started with ignored stays ignored). When the last one ends, a
// signal that came is raised again with the action it had before, so that
// the program ends as that signal ends it, once the work in hand is done.
// Made and ended on the main thread; a signal may arrive on any thread.
class HeldStopSignals {
 public:
  HeldStopSignals();
  ~HeldStopSignals();
  HeldStopSignals(const HeldStopSignals&) = delete;
  HeldStopSignals& operator=(const HeldStopSignals&) = delete;

  // A stop signal came while held: the work should end at its next whole part.
  static bool arrived();
};

}  // namespace saturnchart
