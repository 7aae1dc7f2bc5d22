// SPDX-License-Identifier: GPL-3.0-or-later
// EYEPIECE.TXT and OBJFL.TXT, read from the current directory (or a folder
// given) at start-up, into the eyepiece list.
#pragma once
#include <cstdint>
#include <string>

#include "settings/text_file.h"

namespace saturnchart {

constexpr int kMaxEyepieces = 20;

struct EyepieceList {
  int16_t count = 0;
  std::string label[kMaxEyepieces];
  double apparentField[kMaxEyepieces] = {};  // degrees
  double focalLength[kMaxEyepieces] = {};    // mm
  double telescopeFocalLength = 0;           // mm, 0 < f <= 10000 after loading
  // What replaced a telescope focal length out of range ("" when none was):
  // "OBJFL.TXT: ... is used instead", for the front end to say.
  std::string focalLengthNote;
};

// Where the settings files are read from, and what the message for a missing
// one adds.
struct SettingsPlace {
  std::string folder;          // "" for the current folder
  std::string examplesFolder;  // where example files are, for the message; "" when unknown
};

// Both files of the place's folder. Throws FatalError naming the file and the
// problem; a missing file: "File not found: EYEPIECE.TXT (in FOLDER)", FOLDER
// the folder's real path, then "; examples are in EXAMPLES; start with
// --settings DIR or copy them here" when the examples folder is known.
void loadSettingsFiles(EyepieceList& list, const SettingsPlace& place = {});
// The same from given readers (tests, fuzzing).
void loadEyepieceList(EyepieceList& list, TextFile& eyepieceFile, TextFile& focalLengthFile);

}  // namespace saturnchart
