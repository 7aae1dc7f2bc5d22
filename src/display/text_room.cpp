// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/text_room.h"

namespace saturnchart {

std::string cutToRoom(std::string_view text, size_t room) {
  // Text shorter than room comes back whole.
  return std::string(text.substr(0, room));
}

std::string numberInRoom(const std::string& numberText, size_t room) {
  if (numberText.size() <= room) return numberText;
  // At zero, room - 1 below would wrap to a huge count.
  if (room == 0) return "";
  // "12345" in room 3 gives "%**".
  return "%" + std::string(room - 1, '*');
}

}  // namespace saturnchart
