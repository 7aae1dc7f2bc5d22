// Start-up and overall control: settings files, dialogue, animation.
#pragma once
#include "app/program_state.h"

namespace saturnchart {

// Loads the settings files, then alternates dialogue and animation until Q.
// Returns the exit status. Throws FatalError for a settings-file error.
int runProgram(ProgramState& state);

struct StartInstant;
// The same, but the first run of the animation starts at the given instant
// without the dialogue; ESC still leads to the dialogue.
int runProgramFrom(ProgramState& state, const StartInstant& start, double stepSeconds,
                   bool southUp);

}  // namespace saturnchart
