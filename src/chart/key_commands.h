// SPDX-License-Identifier: GPL-3.0-or-later
// The key commands taken once per step: B, F, S, Z, M, R, T, G, E, ESC, and
// the pause of any other key.
#pragma once
#include "chart/program_state.h"

namespace saturnchart {

enum class KeyOutcome {
  Continue,  // the next step follows
  NewDate,   // ESC: the start dialogue
  Pause,     // any other key: the next key of any kind ends the pause and is not carried out
  Eyepiece,  // E: the side column is blank; the eyepiece menu takes the next keys
};

// Carries out one key taken during the animation.
KeyOutcome handleKey(ProgramState& state, int key);
// The redraw after M, Z and R.
void commandRedraw(ProgramState& state);

}  // namespace saturnchart
