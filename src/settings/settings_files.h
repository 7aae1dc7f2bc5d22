// EYEPIECE.TXT and OBJFL.TXT, read from the current directory at start-up,
// into the eyepiece list.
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
};

// Both files of the current directory. Throws FatalError naming the file and
// the problem.
void loadSettingsFiles(EyepieceList& list);
// The same from given readers (tests, fuzzing).
void loadEyepieceList(EyepieceList& list, TextFile& eyepieceFile, TextFile& focalLengthFile);

}  // namespace saturnchart
