// Start-up and overall control: settings files, dialogue, animation.
#pragma once
#include "app/program_state.h"

// Loads the settings files, then alternates dialogue and animation until Q.
// Returns the exit status. Throws FatalError for a settings-file error.
int runProgram(ProgramState& state);
