// Status line, legend with swatches, key list, key help, side column, and
// the moon table.
#pragma once
#include <string>

#include "app/program_state.h"

extern const MoonTable kMoonTable;

// Moon k's name from kMoonTable without its padding blanks ("Mimas").
std::string moonName(int k);

void printStatusLine(ProgramState& state);
void printLegend(ProgramState& state);
void drawSwatch(ProgramState& state, int x, int y, int m);
void printKeyList(ProgramState& state);
void clearSideColumn(ProgramState& state);
