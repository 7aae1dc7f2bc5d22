// SPDX-License-Identifier: GPL-3.0-or-later
// What the program draws on and reads from: the screen and the keyboard
// queue. A front end (window, headless runner, browser) fills the queue and
// shows the screen between the core's runs.
#pragma once
#include <deque>
#include <optional>

#include "base/fatal_error.h"
#include "base/key_codes.h"
#include "display/screen.h"

namespace saturnchart {

struct Keyboard {
  std::deque<int> queue;  // character codes, oldest first
};

// Keys a person types (in the window, on the page) wait in a buffer as
// small as a PC keyboard's: while it holds this many, a new key is dropped.
// Scripted keys (the headless runner's --type and --at) are not typing:
// they go into the queue as the program asks for them and are never
// dropped.
constexpr size_t kTypedKeysHeld = 15;

// A key typed by a person: queued unless kTypedKeysHeld keys wait already.
// Gives whether it was queued.
bool typeKey(Keyboard& keyboard, int code);

struct Platform {
  Screen screen;
  Keyboard keyboard;
};

// Takes a key if one is queued, never waits.
std::optional<int> pollKey(Platform& platform);

}  // namespace saturnchart
