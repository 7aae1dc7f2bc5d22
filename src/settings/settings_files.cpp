// SPDX-License-Identifier: GPL-3.0-or-later
// The settings files: EYEPIECE.TXT (count, then label, apparent field in
// degrees and focal length in mm of each eyepiece) and OBJFL.TXT (the
// telescope's focal length in inches), read once at start-up.
#include "settings/settings_files.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/fatal_error.h"

namespace saturnchart {

namespace {

constexpr double kInch = double(25.4f);        // mm, single precision (25.399999618530273)
constexpr double kDefaultFocalLength = 2032;   // mm, when the converted value is not positive
constexpr double kLargestFocalLength = 10000;  // mm

// The count as a 16-bit whole number: halves to the even neighbour, as a
// whole-number field takes a typed value. Above 20 it is cut to 20; a
// negative count (or one that is not a finite number) reads no eyepiece and
// is kept as 0.
int16_t eyepieceCount(double n) {
  if (!(n > 0)) return 0;
  if (n > kMaxEyepieces) return kMaxEyepieces;
  return static_cast<int16_t>(std::nearbyint(n));
}

void readEyepieces(EyepieceList& list, TextFile& file) {
  list.count = eyepieceCount(readNumberItem(file, "number of eyepieces"));
  for (int i = 0; i < list.count; ++i) {
    const std::string which = "eyepiece " + std::to_string(i + 1);
    // As read, quotes removed by the reader, in the screen's characters.
    list.label[i] = screenCharacters(readTextItem(file, "label of " + which));
    list.apparentField[i] = readNumberItem(file, "apparent field of " + which);
    list.focalLength[i] = readNumberItem(file, "focal length of " + which);
  }
}

void readTelescope(EyepieceList& list, TextFile& file) {
  const double inches = readNumberItem(file, "telescope focal length");
  double focalLength = inches * kInch;  // mm
  // Not greater than 0, or not a number at all: the default. +inf ends at
  // the largest value. Either is said.
  char note[200] = "";
  if (!(focalLength > 0)) {
    std::snprintf(note, sizeof note,
                  "OBJFL.TXT: a telescope focal length of %g inches is not above 0; %g mm "
                  "(%g inches) is used instead",
                  inches, kDefaultFocalLength, kDefaultFocalLength / kInch);
    focalLength = kDefaultFocalLength;
  }
  if (focalLength > kLargestFocalLength) {
    std::snprintf(note, sizeof note,
                  "OBJFL.TXT: a telescope focal length of %g inches (%g mm) is above %g mm; %g mm "
                  "is used instead",
                  inches, focalLength, kLargestFocalLength, kLargestFocalLength);
    focalLength = kLargestFocalLength;
  }
  list.telescopeFocalLength = focalLength;
  list.focalLengthNote = note;
}

// "File not found: NAME" and the folder it was looked for in, by its real
// path (as given when that cannot be found), and the examples when known.
std::string missingFileMessage(const std::string& name, const SettingsPlace& place) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path folder = place.folder.empty() ? fs::current_path(error) : fs::path(place.folder);
  std::string where = folder.string();
  if (fs::is_directory(folder, error)) {
    const fs::path real = fs::canonical(folder, error);
    if (!error) where = real.string();
  } else {
    where += ": no such folder";
  }
  std::string message = "File not found: " + name + " (in " + where + ")";
  if (!place.examplesFolder.empty())
    message += "; examples are in " + place.examplesFolder +
               "; start with --settings DIR or copy them here";
  return message;
}

// A settings file of the place's folder; messages name it by its own name.
TextFile openSettingsFile(const std::string& name, const SettingsPlace& place) {
  const std::string path = place.folder.empty() ? name : place.folder + "/" + name;
  std::string content;
  const std::string problem = readRegularFile(path, content);
  if (problem == kFileNotFound) throw FatalError{missingFileMessage(name, place)};
  if (!problem.empty()) throw FatalError{problem + ": " + name};
  return textFileFromContent(name, content);
}

}  // namespace

// EYEPIECE.TXT is read to its last eyepiece before OBJFL.TXT is opened, so a
// short eyepiece list is reported before a missing focal-length file.
void loadSettingsFiles(EyepieceList& list, const SettingsPlace& place) {
  namespace fs = std::filesystem;
  std::error_code error;
  // A file given as the folder: named as what it is, not as a folder that
  // a settings file would be missing from.
  if (!place.folder.empty() && fs::exists(place.folder, error) &&
      !fs::is_directory(place.folder, error))
    throw FatalError{"the settings folder " + place.folder + " is a file, not a folder"};
  TextFile eyepieceFile = openSettingsFile("EYEPIECE.TXT", place);
  readEyepieces(list, eyepieceFile);
  TextFile focalLengthFile = openSettingsFile("OBJFL.TXT", place);
  readTelescope(list, focalLengthFile);
}

void loadEyepieceList(EyepieceList& list, TextFile& eyepieceFile, TextFile& focalLengthFile) {
  readEyepieces(list, eyepieceFile);
  readTelescope(list, focalLengthFile);
}

}  // namespace saturnchart
