// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/table_lines.h"

#include "base/fatal_error.h"
#include "base/file_writing.h"

namespace saturnchart {

// Ties a table's buffer to its stream and turns the outcome of the writing into an exit status or
// an error.
TableLines::TableLines(std::FILE* out)
    : buffer_(out, out == stdout ? kStandardOutputName : "the table output") {}

int TableLines::end() {
  // Flushed before the check, so that a failure of this last write counts.
  buffer_.flush();
  if (buffer_.good()) return 0;
  if (buffer_.message().empty()) return 1;
  throw FatalError{buffer_.message()};
}

}  // namespace saturnchart
