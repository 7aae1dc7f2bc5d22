// SPDX-License-Identifier: GPL-3.0-or-later
// Writing bytes out so that nothing is lost silently: every write checked,
// files written whole or not at all.
#pragma once
#include <string>
#include <string_view>

namespace saturnchart {

constexpr const char* kStandardOutputName = "standard output";  // the name "-" stands for

// Writes all bytes to a file descriptor, again after a partial write or an
// interruption. Once a stop signal has come (HeldStopSignals), each further
// write waits at most kStopWaitMs for the descriptor to take bytes; when it
// does not (a reader that stopped, a terminal stopped with Ctrl-S), the
// program ends at once by that signal (HeldStopSignals::stopPromptly).
// Gives 0, or the errno of the write that failed.
int writeAll(int fd, std::string_view bytes);

constexpr int kStopWaitMs = 500;  // ms a write may still wait after a stop signal

// "cannot write NAME: REASON", REASON the system's words for errno error;
// empty for a closed pipe (EPIPE), which ends a run quietly.
std::string writeFailureText(const std::string& name, int error);

// Writes bytes to path as one whole file: into a temporary file beside it
// (".saturnchart-XXXXXX" in the same folder), flushed to disk and renamed
// over it, so that a failure or an interruption (the stop signals wait for
// the rename) leaves the old file as it was and no temporary behind. The new
// file keeps the old one's owner, group and permission bits. Where the
// rename cannot keep them (a file of another owner or of a group the writer
// is not in, a file with other hard links, a folder the writer may not add
// to), the old file is written in place instead, as careful editors do: room
// for the new bytes is reserved first (a full disk or a size limit then
// fails before anything changes), then the bytes written and the file cut to
// their length. A path naming a link is written beside the file the link
// names; one naming a device or pipe is written straight into it. "-" is
// standard output. Gives true, or false with the message of writeFailureText.
bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& message);

// What writeNewFile did.
enum class NewFile { Written, AlreadyThere, Failed };

// Writes bytes to path as a new file with the permission bits mode (less the
// umask), whole or not at all: into a temporary file beside it, then linked
// to path, which never replaces a file already there (another program's, or
// that of a run started at the same moment). AlreadyThere leaves that file
// as it was; Failed gives the reason's errno in error.
NewFile writeNewFile(const std::string& path, std::string_view bytes, unsigned mode, int& error);

}  // namespace saturnchart
