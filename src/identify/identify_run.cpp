// SPDX-License-Identifier: GPL-3.0-or-later
#include "identify/identify_run.h"

#include <cstdio>

#include "base/file_writing.h"
#include "identify/identify_picture.h"
#include "overlay/rgb_png.h"

namespace saturnchart {

// Each stage fills id for the next: readPhoto sets id.photo, identifyPhoto works from it, and the
// picture and the CSV are both made from the finished id. The first failure ends the run with
// status 1.
int runIdentify(const IdentifyOptions& options) {
  auto fail = [](const std::string& message) {
    std::fprintf(stderr, "saturnchart: %s\n", message.c_str());
    return 1;
  };
  Identification id;
  std::string message;
  if (!readPhoto(options.photoPath, id.photo, message)) return fail(message);
  if (!identifyPhoto(id, options, message)) return fail(message);
  for (const std::string& line : id.summary) std::fprintf(stderr, "%s\n", line.c_str());
  // The picture first: when it cannot be written, no table claims success.
  if (!options.outPath.empty() && !writeRgbPng(identificationPicture(id), options.outPath))
    return 1;
  if (!writeWholeFile(options.csvPath, identificationCsv(id), message)) {
    // An empty message is still a failure: the status stays 1 and only the line on standard error
    // is left out.
    if (!message.empty()) return fail(message);
    return 1;
  }
  return 0;
}

}  // namespace saturnchart
