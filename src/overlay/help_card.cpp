// SPDX-License-Identifier: GPL-3.0-or-later
#include "overlay/help_card.h"

#include <iterator>

#include "chart/key_commands.h"

namespace saturnchart {

// Builds the card afresh on each call: a title, the chart keys' help lines in the key table's
// order, then a fixed block of text.
std::vector<std::string> windowHelpCard() {
  std::vector<std::string> lines = {"Keys of the chart"};
  // A key with a null help line is skipped, since a std::string cannot be made from a null
  // pointer.
  for (const ChartKey& key : chartKeys())
    if (key.helpLine) lines.push_back(key.helpLine);
  // Written out by hand, not drawn from the key table, so a change to these keys must be repeated
  // here.
  const char* const rest[] = {
      "Any other key pauses; the next key goes on.",
      "",
      "Keys of the window",
      "F1   this card on and off",
      "F2   labels and marks off and on",
      "F3   the model: built-in (quick; Titan off by up",
      "     to 13\", Iapetus 28\") or TASS 1.7 (accurate)",
      "F5   night mode: red only   F6  label size",
      "F4   field stars off and on",
      "F12  saves the window as a PNG (or PrintScreen)",
      "With --realtime, F, S or B leave real time.",
  };
  lines.insert(lines.end(), std::begin(rest), std::end(rest));
  return lines;
}

}  // namespace saturnchart
