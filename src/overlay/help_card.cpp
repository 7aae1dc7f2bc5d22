// SPDX-License-Identifier: GPL-3.0-or-later
#include "overlay/help_card.h"

namespace saturnchart {

std::vector<std::string> windowHelpCard() {
  return {
      "Keys of the chart",
      "ESC  a new date (the start dialogue)",
      "B    time runs backwards; again: forwards",
      "F    faster: twice the step",
      "S    slower: half the step",
      "Z    zoom in              M  zoom out",
      "R    resets the scale",
      "T    moon trails on and off",
      "G    grid on and off",
      "E    eyepiece view",
      "Any other key pauses; the next key goes on.",
      "",
      "Keys of the window",
      "F1   this card on and off",
      "F2   labels and marks off and on",
      "F12  saves the window as a PNG (or PrintScreen)",
      "With --realtime, F, S or B leave real time.",
  };
}

}  // namespace saturnchart
