// SPDX-License-Identifier: GPL-3.0-or-later
// Texts and numbers cut to the room their row and column give them, so that
// no area of the screen runs into another or makes it scroll.
#pragma once
#include <string>
#include <string_view>

namespace saturnchart {

// The first room characters of text.
std::string cutToRoom(std::string_view text, size_t room);

// A number's text as it stands when it fits in room characters; otherwise
// "%" and stars filling the room, as for a number with no digits to show.
std::string numberInRoom(const std::string& numberText, size_t room);

}  // namespace saturnchart
