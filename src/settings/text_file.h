// SPDX-License-Identifier: GPL-3.0-or-later
// Reader for the settings files: numbers and texts separated by commas or
// line ends; a text may be in double quotes (and then hold commas); CRLF
// accepted. Errors are FatalError with the file name in the message.
#pragma once
#include <string>

namespace saturnchart {

struct TextFile {
  std::string name;       // as opened, for messages
  std::string content;    // whole file
  size_t position = 0;    // next unread byte
  int itemNumber = 0;     // items read so far
  int unclosedQuote = 0;  // the last item whose opening quote its line did not close; 0 none
};

constexpr size_t kMaxSettingsFileBytes = size_t(1) << 20;  // far beyond any real list
constexpr const char* kFileNotFound = "File not found";

// Reads a file whole. Only a regular file of at most kMaxSettingsFileBytes
// is read; else FatalError "REASON: NAME": "File not found", the system's
// words ("Permission denied", "Too many levels of symbolic links"), "Is a
// folder, not a file" (or a named pipe, a device, a socket: told at once,
// without waiting on it), "File too large (more than 1 MiB)".
TextFile openTextFile(const std::string& name);

// The whole content of the file at path, which must be a regular file of at
// most kMaxSettingsFileBytes: gives "" when read, else what is wrong, as
// openTextFile words it before the name (kFileNotFound for a missing file).
std::string readRegularFile(const std::string& path, std::string& content);
// A text of a settings file in the screen's characters, one byte a cell of
// its Latin-1 font: a text that is valid UTF-8 (what editors write now) has
// each character above 127 turned into its Latin-1 code ("Pl\xC3\xB6ssl"
// gives "Pl\xF6ssl"), dashes and curly quotes into '-', '\'' and '"', and
// any other character into '?'; a text that is not valid UTF-8 is taken as
// Latin-1 already and kept byte for byte.
std::string screenCharacters(const std::string& text);
// Builds a reader over given content (tests, fuzzing).
TextFile textFileFromContent(const std::string& name, const std::string& content);

// Next item as text: FatalError "Input past end of file: NAME" at the end;
// with what (the item's meaning) the message goes on ": entry N (what) is
// missing", and names an item before whose quote its line did not close.
std::string readTextItem(TextFile& file, const std::string& what = "");
// Next item as a number: also FatalError naming the file, the entry and what
// was found when it is not a number.
double readNumberItem(TextFile& file, const std::string& what);

}  // namespace saturnchart
