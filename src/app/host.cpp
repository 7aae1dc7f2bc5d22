/*
 * Hands out key codes from the front of the platform's queue, oldest first; when it is empty, one
 * function blocks in the front end and the other returns nothing.
 */
#include "app/host.h"

namespace saturnchart {

int waitKey(Platform& platform) {
  // front() below needs a queued key, so waitForKey may return only once it has filled the queue.
  if (platform.keyboard.queue.empty()) platform.frontend->waitForKey(platform);
  const int key = platform.keyboard.queue.front();
  platform.keyboard.queue.pop_front();
  return key;
}

std::optional<int> pollKey(Platform& platform) {
  if (platform.keyboard.queue.empty()) return std::nullopt;
  const int key = platform.keyboard.queue.front();
  platform.keyboard.queue.pop_front();
  return key;
}

}  // namespace saturnchart
