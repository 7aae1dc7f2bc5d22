// SPDX-License-Identifier: GPL-3.0-or-later
// The eyepiece menu in the side column and what a choice shows.
#pragma once
#include "display/chart_records.h"
#include "display/screen.h"
#include "settings/settings_files.h"

namespace saturnchart {

// The menu from row 7: three header lines, then "<A> label" per eyepiece.
void writeEyepieceMenu(Screen& screen, const EyepieceList& list);
// The side column blanked, "Eyepiece X cannot be used: ..." from row 7, and
// the menu below it, for eyepiece i that cannot be used.
void writeEyepieceRefusal(Screen& screen, const EyepieceList& list, int i);
// The eyepiece a key chooses: A or a is 0, B or b 1, ...; other keys give
// numbers outside 0..19.
int eyepieceIndexOfKey(int key);

struct EyepieceChoice {
  double power = 0;            // telescope focal length / eyepiece focal length
  double trueFieldArcsec = 0;  // true arc seconds on the sky
  double scale = 0;            // pixels per arc second at unit distance: the field spans 300 pixels
  bool usable = false;         // false for a focal length or field of 0, or no usable scale
};
// Eyepiece i of the list at Saturn's distance (AU).
EyepieceChoice eyepieceChoice(const EyepieceList& list, int i, double saturnDistance);
// The eyepiece's label, "Power: ", "FOV: ... Arc Sec" from the cursor, and
// the field circle around Saturn's centre.
void writeEyepieceReadout(Screen& screen, const EyepieceList& list, int i,
                          const EyepieceChoice& choice, const ViewSettings& view);

}  // namespace saturnchart
