// SPDX-License-Identifier: GPL-3.0-or-later
// Key codes of the keyboard queue: printable keys give their character code.
#pragma once

namespace saturnchart {

constexpr int kKeyEnter = 13;
constexpr int kKeyBackspace = 8;
constexpr int kKeyEscape = 27;
// Keys with no character (Tab, cursor and function keys): a code none of
// the commands use.
constexpr int kKeyNoCharacter = 256;

}  // namespace saturnchart
