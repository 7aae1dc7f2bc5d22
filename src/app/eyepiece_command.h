// The E command: the eyepiece menu, a key to choose, and the chart redrawn
// at the scale of the chosen eyepiece's true field.
#pragma once
#include "app/program_state.h"

namespace saturnchart {

// Waits for keys until an eyepiece that can be used is chosen (the chart
// redrawn at its scale, grid off, with its readout) or ESC (the side column
// restored). An eyepiece that cannot be used leaves a message and the menu.
void eyepieceView(ProgramState& state);

}  // namespace saturnchart
