// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper: the fields of one CSV line (no quoting; a trailing comma
// gives a last, empty field).
#pragma once
#include <sstream>
#include <string>
#include <vector>

namespace saturnchart {

// The lines of a text without their line ends; a last line without one is
// left out.
inline std::vector<std::string> textLines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    out.push_back(text.substr(start, end - start));
  return out;
}

inline std::vector<std::string> splitCsv(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, ',')) fields.push_back(field);
  if (!line.empty() && line.back() == ',') fields.push_back("");
  return fields;
}

}  // namespace saturnchart
