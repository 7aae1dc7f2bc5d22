// The start dialogue: start instant, time increment, orientation.
#pragma once
#include "app/program_state.h"

enum class DialogueOutcome { Start, Quit };

// On Start the clock, date, ring plane and per-run view settings are set and
// the screen is cleared; on Quit the screen is cleared.
DialogueOutcome runStartDialogue(ProgramState& state);
