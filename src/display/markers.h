// Moon and shadow markers, their saved colours and trails.
#pragma once
#include "app/program_state.h"

void plotMarkers(ProgramState& state);
void drawMoonMarker(ProgramState& state, int m);
void drawShadowMarker(ProgramState& state, int m);
void resetMarkers(ProgramState& state);
void advanceMarkers(ProgramState& state);
