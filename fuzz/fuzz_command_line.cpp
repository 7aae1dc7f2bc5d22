// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the command-line parser. The input is split at 0x00 bytes
// into arguments, as a shell would hand them over.
//
// A parse either fails with a message or gives a command line whose values
// are in their ranges. An ephemeris table of at most four instants is then
// written (to /dev/null): it must either work or stop with a message.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/fatal_error.h"
#include "base/key_codes.h"
#include "command_line/command_line.h"
#include "command_line/command_start.h"
#include "tables/ephemeris_table.h"

using namespace saturnchart;

namespace {

void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_command_line: %s\n", what);
    std::abort();
  }
}

void checkKeys(const std::vector<int>& keys) {
  for (int key : keys) check(key >= 0 && key <= kKeyNoCharacter, "a key code out of range");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      if (args.size() == 64) break;
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  if (size == 0) args.clear();

  const CommandLineResult result = parseCommandLine(args);
  if (!result.ok) {
    check(!result.error.empty(), "a failed parse without a message");
    return 0;
  }
  const CommandLine& cl = result.commandLine;
  check(cl.zoom >= 0 && cl.zoom <= 16, "zoom outside 0..16");
  check(std::isfinite(cl.stepsPerSecond) && cl.stepsPerSecond >= 0,
        "rate not a finite number 0 or more");
  check(cl.stepLimit == -1 || (cl.stepLimit >= 1 && cl.stepLimit == std::floor(cl.stepLimit)),
        "step limit neither -1 nor a whole number 1 or more");
  check(cl.count >= 1 && cl.count <= 100000000, "count outside 1..100000000");
  check(std::isfinite(cl.julianDay) && std::isfinite(cl.stepSeconds), "a number not finite");
  checkKeys(cl.typedKeys);
  for (const StepKeys& at : cl.timedKeys) {
    check(at.step >= 0 && at.step == std::floor(at.step), "--at step not a whole number");
    checkKeys(at.keys);
  }
  check(!usageText().empty(), "no usage text");

  if (cl.instant != InstantSource::Now) {
    check(std::isfinite(commandLineJulianDay(cl)), "a start instant that is not finite");
    if (cl.mode == RunMode::Ephemeris && cl.count <= 4) {
      std::FILE* out = std::fopen("/dev/null", "w");
      if (out) {
        try {
          check(writeEphemerisTable(cl, out) == 0, "the table failed without a message");
        } catch (const FatalError& error) {
          check(!error.message.empty(), "an empty message");
        }
        std::fclose(out);
      }
    }
  }
  return 0;
}
