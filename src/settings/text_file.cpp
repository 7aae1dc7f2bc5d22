// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/decimal_number.h"
#include "base/fatal_error.h"

namespace saturnchart {

namespace {

constexpr char kEndOfFileMark = 0x1A;  // Ctrl-Z ends a text file written the old way

constexpr const char* kTooLarge = "File too large (more than 1 MiB)";

// What a file that is not a regular one is, for a message.
const char* kindOfFile(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

// Reads the file to its end into content, at most limit bytes: "" or what
// went wrong (the system's words, or too large when it holds more).
std::string readAtMost(int fd, size_t limit, std::string& content) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::strerror(errno);
    if (n == 0) return "";
    if (content.size() + size_t(n) > limit)
      return kTooLarge;  // it grew after the size was looked at
    content.append(buffer, size_t(n));
  }
}

bool atEnd(const TextFile& file) {
  return file.position >= file.content.size() || file.content[file.position] == kEndOfFileMark;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// Consumes the separator after an item: a comma, or one line end (CR, LF or CRLF).
void skipSeparator(TextFile& file) {
  if (atEnd(file)) return;
  const char c = file.content[file.position];
  if (c == ',') {
    ++file.position;
  } else if (c == '\r') {
    ++file.position;
    if (!atEnd(file) && file.content[file.position] == '\n') ++file.position;
  } else if (c == '\n') {
    ++file.position;
  }
}

std::string trimBlanks(const std::string& s) {
  size_t first = 0, last = s.size();
  while (first < last && isBlank(s[first])) ++first;
  while (last > first && isBlank(s[last - 1])) --last;
  return s.substr(first, last - first);
}

// A found value as it goes into a message: at most 40 characters, control
// and non-ASCII bytes as \xHH.
std::string quoteForMessage(const std::string& s) {
  std::string out = "\"";
  size_t shown = 0;
  for (unsigned char c : s) {
    if (shown == 40) {
      out += "...";
      break;
    }
    if (c >= 32 && c < 127 && c != '"' && c != '\\') {
      out += char(c);
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
    ++shown;
  }
  return out + "\"";
}

// The code point of the UTF-8 sequence at text[i], its length in n; -1 when
// no valid sequence (shortest form, no surrogate, at most U+10FFFF) starts there.
long utf8CodePoint(const std::string& text, size_t i, size_t& n) {
  const unsigned char lead = static_cast<unsigned char>(text[i]);
  long code = 0;
  long least = 0;  // the smallest code point of the sequence's length
  if (lead < 0x80) {
    n = 1;
    return lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2, code = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3, code = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4, code = lead & 0x07, least = 0x10000;
  } else {
    return -1;
  }
  if (i + n > text.size()) return -1;
  for (size_t k = 1; k < n; ++k) {
    const unsigned char next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return -1;
    code = (code << 6) | (next & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return -1;
  return code;
}

// A character that Latin-1 lacks: the nearest it has (dashes, minus, curly
// quotes, primes), else '?'.
char latin1StandIn(long code) {
  static constexpr struct {
    long code;
    char shown;
  } kStandIns[] = {{0x2010, '-'}, {0x2011, '-'},  {0x2012, '-'},  {0x2013, '-'},  {0x2014, '-'},
                   {0x2212, '-'}, {0x2018, '\''}, {0x2019, '\''}, {0x201A, '\''}, {0x2032, '\''},
                   {0x201C, '"'}, {0x201D, '"'},  {0x201E, '"'},  {0x2033, '"'}};
  for (const auto& s : kStandIns)
    if (s.code == code) return s.shown;
  return '?';
}

}  // namespace

std::string screenCharacters(const std::string& text) {
  std::string shown;
  for (size_t i = 0, n = 0; i < text.size(); i += n) {
    const long code = utf8CodePoint(text, i, n);
    if (code < 0) return text;  // not UTF-8: Latin-1 as it stands
    shown += code <= 0xFF ? static_cast<char>(code) : latin1StandIn(code);
  }
  return shown;
}

TextFile openTextFile(const std::string& name) {
  std::string content;
  const std::string problem = readRegularFile(name, content);
  if (!problem.empty()) throw FatalError{problem + ": " + name};
  return textFileFromContent(name, content);
}

std::string readRegularFile(const std::string& path, std::string& content) {
  content.clear();
  // Opened without waiting (a named pipe with no writer would block), then
  // read only when it is a regular file.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? kFileNotFound : std::strerror(errno);
  struct stat st;
  std::string problem;
  if (fstat(fd, &st) != 0) {
    problem = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    problem = std::string("Is ") + kindOfFile(st.st_mode) + ", not a file";
  } else if (st.st_size > off_t(kMaxSettingsFileBytes)) {
    problem = kTooLarge;
  }
  if (problem.empty()) problem = readAtMost(fd, kMaxSettingsFileBytes, content);
  close(fd);
  if (!problem.empty()) content.clear();
  return problem;
}

TextFile textFileFromContent(const std::string& name, const std::string& content) {
  TextFile file;
  file.name = name;
  file.content = content;
  if (file.content.compare(0, 3, "\xEF\xBB\xBF") == 0) file.position = 3;  // UTF-8 byte order mark
  return file;
}

std::string readTextItem(TextFile& file, const std::string& what) {
  // Blanks and empty lines before an item are skipped.
  while (!atEnd(file) &&
         (isBlank(file.content[file.position]) || isLineEnd(file.content[file.position]))) {
    ++file.position;
  }
  if (atEnd(file)) {
    std::string message = "Input past end of file: " + file.name;
    if (!what.empty())
      message += ": entry " + std::to_string(file.itemNumber + 1) + " (" + what + ") is missing";
    if (file.unclosedQuote > 0)
      message += "; entry " + std::to_string(file.unclosedQuote) +
                 " opens a double quote that its line does not close";
    throw FatalError{message};
  }
  ++file.itemNumber;

  std::string item;
  if (file.content[file.position] == '"') {
    // Quoted: up to the closing quote (or the line end when it is missing);
    // anything after the quote up to the separator is dropped.
    ++file.position;
    while (!atEnd(file) && file.content[file.position] != '"' &&
           !isLineEnd(file.content[file.position])) {
      item += file.content[file.position++];
    }
    if (!atEnd(file) && file.content[file.position] == '"')
      ++file.position;
    else
      file.unclosedQuote = file.itemNumber;
    while (!atEnd(file) && file.content[file.position] != ',' &&
           !isLineEnd(file.content[file.position])) {
      ++file.position;
    }
    skipSeparator(file);
    return item;
  }
  while (!atEnd(file) && file.content[file.position] != ',' &&
         !isLineEnd(file.content[file.position])) {
    item += file.content[file.position++];
  }
  skipSeparator(file);
  return trimBlanks(item);
}

double readNumberItem(TextFile& file, const std::string& what) {
  const std::string item = readTextItem(file, what);
  double value = 0;
  const DecimalParse result = parseDecimalNumber(item, value);
  if (result == DecimalParse::ok) return value;
  std::string message = file.name + ": entry " + std::to_string(file.itemNumber);
  if (!what.empty()) message += " (" + what + ")";
  message += result == DecimalParse::overflow ? " is too large: " : " is not a number: ";
  throw FatalError{message + quoteForMessage(item)};
}

}  // namespace saturnchart
