// SPDX-License-Identifier: GPL-3.0-or-later
// The signals that end the program by default (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT, SIGUSR1, SIGUSR2) held off while work that must not be cut runs:
// a table line, a file being written.
#pragma once

namespace saturnchart {

// While one lives, the stop signals only note that they came (a signal the
// program was started with ignored stays ignored). When the last one ends, a
// signal that came is raised again with the action it had before, so that
// the program ends as that signal ends it, once the work in hand is done.
// The calls of the main thread are not restarted after a stop signal: a
// blocked open() or write() returns EINTR, and its caller decides whether
// the work can still end (see stopPromptly). Made and ended on the main
// thread; a signal that arrives on another thread is passed to the main one.
class HeldStopSignals {
 public:
  HeldStopSignals();
  ~HeldStopSignals();
  HeldStopSignals(const HeldStopSignals&) = delete;
  HeldStopSignals& operator=(const HeldStopSignals&) = delete;

  // A stop signal came while held: the work should end at its next whole part.
  static bool arrived();

  // Ends the program at once as the stop signal that came ends it (128 + N
  // for a shell), after removing the temporary file that is noted: for work
  // that cannot go on (a write that stays blocked). Does nothing when no stop
  // signal came.
  static void stopPromptly();

  // A file to remove if the program ends by stopPromptly; "" for none. The
  // text must stay valid while it is noted.
  static void noteTemporaryFile(const char* path);
};

}  // namespace saturnchart
