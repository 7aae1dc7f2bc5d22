// SPDX-License-Identifier: GPL-3.0-or-later
// The E command: the eyepiece menu, a key to choose, and the chart redrawn
// at the scale of the chosen eyepiece's true field.
#pragma once
#include "chart/program_state.h"

namespace saturnchart {

// The menu takes keys until an eyepiece that can be used is chosen (the
// chart redrawn at its scale, grid off, with its readout) or ESC (the side
// column restored). An eyepiece that cannot be used leaves a message and the
// menu.
class EyepieceMenu {
 public:
  // Writes the menu into the blank side column.
  void open(ProgramState& state);
  // Takes one key; true when the menu has closed.
  bool feed(ProgramState& state, int key);

 private:
  void show(ProgramState& state);
  int refused_ = -1;  // the eyepiece last refused, while its message stands; -1 none
};

}  // namespace saturnchart
