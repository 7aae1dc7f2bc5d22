// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the settings-file reader and the loading of EYEPIECE.TXT and
// OBJFL.TXT from arbitrary bytes. The input is EYEPIECE.TXT up to a line
// "--OBJFL--", then OBJFL.TXT; without that line OBJFL.TXT holds "80".
//
// Every input must either load, with the count, labels and focal lengths in
// their ranges, or end in a FatalError whose message names the file; the
// menu lines and the readout numbers of what loaded must never show "nan"
// or "inf".
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/number_text.h"
#include "chart/program_state.h"
#include "display/screen.h"
#include "settings/settings_files.h"
#include "settings/text_file.h"

using namespace saturnchart;

namespace {

constexpr char kSeparator[] = "\n--OBJFL--\n";

void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_settings_files: %s\n", what);
    std::abort();
  }
}

bool hasNanOrInf(const std::string& text) {
  return text.find("nan") != std::string::npos || text.find("inf") != std::string::npos;
}

// The reader alone: items one after another until the end, each one moving on.
void readAllItems(const std::string& content) {
  TextFile file = textFileFromContent("EYEPIECE.TXT", content);
  try {
    for (int n = 0;; ++n) {
      const size_t before = file.position;
      if (n % 2) {
        const double value = readNumberItem(file, "value");
        check(std::isfinite(value), "a number item that is not finite");
      } else {
        const std::string item = readTextItem(file);
        check(item.find('\n') == std::string::npos && item.find('\r') == std::string::npos,
              "a text item holding a line end");
      }
      check(file.position > before, "an item that did not move on");
      check(n <= int(content.size()), "more items than bytes");
    }
  } catch (const FatalError& error) {
    check(error.message.find("EYEPIECE.TXT") != std::string::npos,
          "a message without the file name");
  }
}

void checkMessage(const std::string& message) {
  check(!message.empty(), "an empty message");
  check(message.find("EYEPIECE.TXT") != std::string::npos ||
            message.find("OBJFL.TXT") != std::string::npos,
        "a message naming neither file");
  for (unsigned char c : message)
    check(c >= 32 && c < 127, "a message with a control or non-ASCII byte");
  check(message.size() < 300, "a message too long to read");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  const void* at = memmem(bytes, size, kSeparator, sizeof kSeparator - 1);
  std::string eyepieces, focalLength = "80";
  if (at) {
    const size_t split = static_cast<size_t>(static_cast<const char*>(at) - bytes);
    eyepieces.assign(bytes, split);
    focalLength.assign(bytes + split + sizeof kSeparator - 1,
                       size - split - (sizeof kSeparator - 1));
  } else {
    eyepieces.assign(bytes, size);
  }

  readAllItems(eyepieces);

  EyepieceList list;
  TextFile eyepieceFile = textFileFromContent("EYEPIECE.TXT", eyepieces);
  TextFile focalLengthFile = textFileFromContent("OBJFL.TXT", focalLength);
  try {
    loadEyepieceList(list, eyepieceFile, focalLengthFile);
  } catch (const FatalError& error) {
    checkMessage(error.message);
    return 0;
  }
  check(list.count >= 0 && list.count <= kMaxEyepieces, "a count outside 0..20");
  check(list.telescopeFocalLength > 0 && list.telescopeFocalLength <= 10000,
        "a telescope focal length outside (0, 10000] mm");

  // The menu lines and readout numbers as the eyepiece view writes them.
  Screen screen;
  for (int i = 0; i < list.count; ++i) {
    check(std::isfinite(list.apparentField[i]) && std::isfinite(list.focalLength[i]),
          "an eyepiece value that is not finite");
    writeLine(screen, "<" + std::string(1, char('A' + i)) + "> " + list.label[i]);
    const double power = list.telescopeFocalLength / list.focalLength[i];
    const double trueField = list.apparentField[i] * 3600 / power;
    check(!hasNanOrInf(pictureNumberText(power, "####")), "power written as nan or inf");
    check(!hasNanOrInf(pictureNumberText(trueField, "####")), "field written as nan or inf");
  }
  check(screen.cursorRow >= 1 && screen.cursorRow <= kTextRows, "text cursor off the grid");
  return 0;
}
