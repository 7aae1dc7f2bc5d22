// SPDX-License-Identifier: GPL-3.0-or-later
// The lines of a table on a stdio stream (standard output): written in whole
// lines through an OutputBuffer; a failed write ends the table, naming the
// output and the reason; SIGINT and SIGTERM end it after the current line.
#pragma once
#include <cstdio>

#include "base/output_buffer.h"
#include "base/stop_signals.h"

namespace saturnchart {

class TableLines {
 public:
  explicit TableLines(std::FILE* out);

  OutputBuffer& buffer() { return buffer_; }
  // The table goes on: its output works and no stop signal came.
  bool goOn() const { return buffer_.good() && !HeldStopSignals::arrived(); }

  // Writes what is gathered and gives the exit status: 0, or 1 after a
  // closed pipe (quietly). Any other failure throws FatalError
  // ("cannot write standard output: No space left on device"). A stop
  // signal that came then ends the program, when this object ends.
  int end();

 private:
  HeldStopSignals held_;  // made first, ended last: after the buffer's last write
  OutputBuffer buffer_;
};

}  // namespace saturnchart
