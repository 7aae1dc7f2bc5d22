// The eyepiece menu and the scale, readout and field circle of a choice.
#pragma once
#include "app/program_state.h"

void eyepieceView(ProgramState& state);
