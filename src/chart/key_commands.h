// SPDX-License-Identifier: GPL-3.0-or-later
// The key commands taken once per step: B, F, S, Z, M, R, T, G, E, ESC, and
// the pause of any other key.
//
// The chart's keys are one table (chartKeys, key_commands.cpp): the key, its
// action, whether it leaves real time, its line on the window's help card.
// The key handling (handleKey), real time (leavesRealTime, chart/real_time.h)
// and the help card (windowHelpCard, overlay/help_card.h) all read it, so a
// new key is one row and its action; where the emulated screen lists the
// chart's keys (kKeyList, display/status_lines.cpp), its text names it too.
#pragma once
#include <vector>

#include "chart/program_state.h"

namespace saturnchart {

enum class KeyOutcome {
  Continue,  // the next step follows
  NewDate,   // ESC: the start dialogue
  Pause,     // any other key: the next key of any kind ends the pause and is not carried out
  Eyepiece,  // E: the side column is blank; the eyepiece menu takes the next keys
};

// One of the chart's keys.
struct ChartKey {
  // An upper-case letter (its lower case means the same) or a key code such
  // as kKeyEscape.
  int code = 0;
  KeyOutcome (*action)(ProgramState& state) = nullptr;
  // B, F and S change the step and ESC leaves the chart for the dialogue:
  // real time ends (chart/real_time.h).
  bool leavesRealTime = false;
  // The help card's line, or null where another key's line names this one.
  const char* helpLine = nullptr;
};

// Every key of the chart, in the help card's order.
const std::vector<ChartKey>& chartKeys();

// The row of a key code (a letter in either case); null for any other key,
// which pauses.
const ChartKey* findChartKey(int code);

// Carries out one key taken during the animation: its row's action, or the
// pause.
KeyOutcome handleKey(ProgramState& state, int key);
// The redraw after M, Z and R.
void commandRedraw(ProgramState& state);

}  // namespace saturnchart
