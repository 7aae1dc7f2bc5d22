// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/host.h"

namespace saturnchart {

std::optional<int> pollKey(Platform& platform) {
  if (platform.keyboard.queue.empty()) return std::nullopt;
  const int key = platform.keyboard.queue.front();
  platform.keyboard.queue.pop_front();
  return key;
}

// With 15 keys waiting the new one is lost and the older ones stay; code that pushes onto the
// queue itself bypasses this limit.
bool typeKey(Keyboard& keyboard, int code) {
  if (keyboard.queue.size() >= kTypedKeysHeld) return false;
  keyboard.queue.push_back(code);
  return true;
}

}  // namespace saturnchart
