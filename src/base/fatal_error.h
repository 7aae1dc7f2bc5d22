// SPDX-License-Identifier: GPL-3.0-or-later
// An error that ends the program with a message on standard error
// ("File not found: EYEPIECE.TXT"), exit status 1.
#pragma once
#include <stdexcept>
#include <string>

namespace saturnchart {

struct FatalError : std::runtime_error {
  explicit FatalError(const std::string& text) : std::runtime_error(text), message(text) {}
  std::string message;  // the words shown after "saturnchart: "
};

}  // namespace saturnchart
