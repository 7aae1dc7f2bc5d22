// SPDX-License-Identifier: GPL-3.0-or-later
// Writing bytes out so that nothing is lost silently: every write checked,
// files written whole or not at all.
#pragma once
#include <string>
#include <string_view>

namespace saturnchart {

constexpr const char* kStandardOutputName = "standard output";  // the name "-" stands for

// Writes all bytes to a file descriptor, again after a partial write or an
// interruption. Gives 0, or the errno of the write that failed.
int writeAll(int fd, std::string_view bytes);

// "cannot write NAME: REASON", REASON the system's words for errno error;
// empty for a closed pipe (EPIPE), which ends a run quietly.
std::string writeFailureText(const std::string& name, int error);

// Writes bytes to path as one whole file: into a temporary file beside it
// (".saturnchart-XXXXXX" in the same folder), flushed to disk and renamed
// over it, so that a failure or an interruption (SIGINT, SIGTERM wait for
// the rename) leaves the old file as it was and no temporary behind. A path
// naming a link is written beside the file the link names; one naming a
// device or pipe is written straight into it. "-" is standard output.
// Gives true, or false with the message of writeFailureText.
bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& message);

}  // namespace saturnchart
