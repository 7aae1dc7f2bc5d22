// The key commands taken once per step.
#pragma once
#include "app/program_state.h"

namespace saturnchart {

enum class KeyOutcome { Continue, NewDate };

KeyOutcome handleKey(ProgramState& state);
// The redraw after M, Z and R.
void commandRedraw(ProgramState& state);

}  // namespace saturnchart
