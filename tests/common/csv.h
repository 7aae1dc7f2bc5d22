// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper: the fields of one CSV line (no quoting; a trailing comma
// gives a last, empty field).
#pragma once
#include <sstream>
#include <string>
#include <vector>

namespace saturnchart {

inline std::vector<std::string> splitCsv(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, ',')) fields.push_back(field);
  if (!line.empty() && line.back() == ',') fields.push_back("");
  return fields;
}

}  // namespace saturnchart
