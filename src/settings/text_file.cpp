#include "settings/text_file.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "base/decimal_number.h"
#include "base/fatal_error.h"

namespace saturnchart {

namespace {

constexpr char kEndOfFileMark = 0x1A;  // Ctrl-Z ends a text file written the old way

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

}  // namespace

TextFile openTextFile(const std::string& name) {
  std::string content;
  if (!readWholeFile(name, content)) throw FatalError{"File not found: " + name};
  return textFileFromContent(name, content);
}

bool readWholeFile(const std::string& path, std::string& content) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  content = text.str();
  return true;
}

TextFile textFileFromContent(const std::string& name, const std::string& content) {
  TextFile file;
  file.name = name;
  file.content = content;
  if (file.content.compare(0, 3, "\xEF\xBB\xBF") == 0) file.position = 3;  // UTF-8 byte order mark
  return file;
}

std::string readTextItem(TextFile& file) {
  // Blanks and empty lines before an item are skipped.
  while (!atEnd(file) &&
         (isBlank(file.content[file.position]) || isLineEnd(file.content[file.position]))) {
    ++file.position;
  }
  if (atEnd(file)) throw FatalError{"Input past end of file: " + file.name};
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
    if (!atEnd(file) && file.content[file.position] == '"') ++file.position;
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
  const std::string item = readTextItem(file);
  double value = 0;
  const DecimalParse result = parseDecimalNumber(item, value);
  if (result == DecimalParse::ok) return value;
  std::string message = file.name + ": entry " + std::to_string(file.itemNumber);
  if (!what.empty()) message += " (" + what + ")";
  message += result == DecimalParse::overflow ? " is too large: " : " is not a number: ";
  throw FatalError{message + quoteForMessage(item)};
}

}  // namespace saturnchart
