// SPDX-License-Identifier: GPL-3.0-or-later
// The eyepiece menu, its refusal of an eyepiece that cannot be used, the
// scale of a choice (its true field spans 300 pixels) and the readout of
// power, field and the field circle.
#include "display/eyepiece_view.h"

#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "base/number_text.h"
#include "display/screen.h"
#include "display/status_lines.h"
#include "display/text_room.h"

namespace saturnchart {

namespace {

constexpr double kFieldSpan = 300;                // pixels across the true field
constexpr double kCircleRadius = double(150.0f);  // pixels
constexpr int kCircleColour = 9;                  // light blue
constexpr int kMenuTop = 7;                       // first text row of the menu
constexpr int kLastRow = kTextRows;
// Eyepiece and telescope values outside this range are refused: the focal
// lengths in mm, the apparent field in degrees.
constexpr double kSmallestValue = 1e-6;
constexpr double kLargestValue = 1e6;

std::string letterOf(int i) { return std::string(1, static_cast<char>('A' + i)); }

void writeMenuHeader(Screen& screen) {
  writeLine(screen, "Press key in < > to");
  writeLine(screen, "select eyepiece. Press");
  writeLine(screen, "<ESC> to skip.");
}

// Each entry cut to the side column, so that a long label neither reaches
// into the field nor takes a second row.
void writeMenuEntries(Screen& screen, const EyepieceList& list) {
  for (int i = 0; i < list.count; ++i)
    writeLine(screen, cutToRoom("<" + letterOf(i) + "> " + list.label[i], kSideColumnWidth));
}

// What is wrong with one value of an eyepiece or the telescope, as the end
// of a sentence ("is negative."), or "" when it can be used. unit: "mm".
std::string valueProblem(double value, const char* belowText, const char* aboveText) {
  if (value == 0) return "is 0.";
  if (value < 0) return "is negative.";
  if (value < kSmallestValue) return belowText;
  if (value > kLargestValue) return aboveText;
  return "";
}

// The second and third lines of the refusal of eyepiece i: the value and
// what is wrong with it. A focal length or field of 0 keeps its old words.
std::pair<std::string, std::string> refusalLines(const EyepieceList& list, int i) {
  if (list.focalLength[i] == 0 || list.apparentField[i] == 0)
    return {"used: its focal length", "or field is 0."};
  std::string problem = valueProblem(list.focalLength[i], "is below 1e-6 mm.", "is above 1e6 mm.");
  if (!problem.empty()) return {"used: its focal length", problem};
  problem = valueProblem(list.apparentField[i], "is below 1e-6 degree.", "is above 1e6 degrees.");
  if (!problem.empty()) return {"used: its field", problem};
  problem = valueProblem(list.telescopeFocalLength, "below 1e-6 mm.", "above 1e6 mm.");
  if (!problem.empty()) return {"used: telescope focal", "length " + problem};
  return {"used: its focal length", "or field is invalid."};
}

bool valuesUsable(const EyepieceList& list, int i) {
  for (double value : {list.focalLength[i], list.apparentField[i], list.telescopeFocalLength})
    if (!(value >= kSmallestValue && value <= kLargestValue)) return false;
  return true;
}

}  // namespace

// After an eyepiece that cannot be used was chosen: the side column blanked,
// a three-line message from row 7, then the menu below it. The header is left
// out when the menu would otherwise run past the last row, so the screen
// never scrolls; the entries always fit.
void writeEyepieceRefusal(Screen& screen, const EyepieceList& list, int i) {
  clearSideColumn(screen);
  placeCursor(screen, kMenuTop, 1);
  const auto [what, why] = refusalLines(list, i);
  writeLine(screen, "Eyepiece " + letterOf(i) + " cannot be");
  writeLine(screen, what);
  writeLine(screen, why);
  const int rowsLeft = kLastRow - (kMenuTop + 3) + 1;
  if (3 + list.count <= rowsLeft) writeMenuHeader(screen);
  writeMenuEntries(screen, list);
}

// The menu from row 7: three header lines, then one line per eyepiece.
void writeEyepieceMenu(Screen& screen, const EyepieceList& list) {
  placeCursor(screen, kMenuTop, 1);
  writeMenuHeader(screen);
  writeMenuEntries(screen, list);
}

int eyepieceIndexOfKey(int key) {
  const int upper = key >= 'a' && key <= 'z' ? key - ('a' - 'A') : key;
  return upper - 65;
}

EyepieceChoice eyepieceChoice(const EyepieceList& list, int i, double saturnDistance) {
  EyepieceChoice choice;
  const double fieldArcsec = list.apparentField[i] * 3600;  // apparent field, arc seconds
  choice.power = list.telescopeFocalLength / list.focalLength[i];
  choice.trueFieldArcsec = fieldArcsec / choice.power;  // arc seconds on the sky
  choice.scale = kFieldSpan / (choice.trueFieldArcsec * saturnDistance);
  // An eyepiece with a focal length or field of 0, negative or outside
  // 1e-6 to 1e6 (or a telescope so), or values giving no usable scale, is
  // refused.
  choice.usable = valuesUsable(list, i) && std::isfinite(choice.scale) && choice.scale > 0;
  return choice;
}

// Leaves the cursor after the readout; expects it at row 19, column 1, where
// the key list leaves it.
void writeEyepieceReadout(Screen& screen, const EyepieceList& list, int i,
                          const EyepieceChoice& choice, const ViewSettings& view) {
  const size_t powerRoom = kSideColumnWidth - std::strlen("Power: ");
  const size_t fieldRoom = kSideColumnWidth - std::strlen("FOV: ") - std::strlen(" Arc Sec");
  writeLine(screen, cutToRoom(list.label[i], kSideColumnWidth));
  writeText(screen, "Power: ");
  writeText(screen, numberInRoom(pictureNumberText(choice.power, "####"), powerRoom));
  writeLine(screen);
  writeText(screen, "FOV: ");
  writeText(screen, numberInRoom(pictureNumberText(choice.trueFieldArcsec, "####"), fieldRoom));
  writeLine(screen, " Arc Sec");
  drawCircle(screen, static_cast<int>(std::nearbyint(view.centreX)),
             static_cast<int>(std::nearbyint(view.centreY)), kCircleRadius, kCircleColour);
}

}  // namespace saturnchart
