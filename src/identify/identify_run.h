// SPDX-License-Identifier: GPL-3.0-or-later
// saturnchart --identify PHOTO: which dot in the photograph is which moon
// (or field star), with the picture's scale and orientation. The photo is
// read, Saturn and the point sources found, the moons predicted at the
// instant and matched; the CSV, the summary and the labelled picture are
// written.
#pragma once
#include <string>
#include <vector>

#include "base/model_choice.h"
#include "calendar/time_zones.h"
#include "identify/photo.h"
#include "identify/photo_detection.h"
#include "identify/plate_match.h"
#include "identify/predicted_sky.h"

namespace saturnchart {

struct IdentifyOptions {
  std::string photoPath;
  ModelChoice model = ModelChoice::Tass;
  bool instantGiven = false;  // --utc or --jd
  double julianDayUT = 0;
  std::string instantOption;  // "--utc 2025-01-01T20:00" as given, for the summary
  bool zoneGiven = false;     // --tz: the camera's zone for a time without offset
  TimeZone zone;
  PlateHints hints;           // --scale, --north
  std::string csvPath = "-";  // --csv
  std::string outPath;        // --out: the labelled picture, PNG
};

// One row of the CSV.
struct IdentifiedRow {
  std::string name;
  std::string kind;  // "saturn", "moon", "star", "unknown"
  int moon = -1;     // moon index for a moon
  double x = 0, y = 0;
  bool predicted = false;
  double predictedX = 0, predictedY = 0, residualPx = 0;
  bool hasV = false;
  double v = 0;
};

// A moon (or star) that the picture does not show, and why.
struct UnseenObject {
  std::string name;
  int moon = -1;
  std::string why;      // "behind the globe", "in the glare", "outside the picture", "not found"
  bool placed = false;  // x, y: where it is predicted
  double x = 0, y = 0;
};

struct Identification {
  Photo photo;
  PhotoDetection detection;
  PredictedSky sky;
  PlateSolution solution;
  std::string instantText;  // "2025-01-01 20:00:00 UTC (from --utc)"
  std::vector<IdentifiedRow> rows;
  std::vector<UnseenObject> unseen;
  std::vector<std::string> summary;  // the summary's lines, without "# "
};

// The instant of the photograph as a Julian day (UT): from the options,
// else from the file (a time with its offset from UTC, or with --tz). Gives
// false with message when there is none or it cannot be used; text says
// which was used.
bool photoInstant(const PhotoClock& clock, const IdentifyOptions& options, double& julianDayUT,
                  std::string& text, std::string& message);

// "2025-01-01 20:00:05.0 UTC" of a Julian day (UT).
std::string utcText(double julianDayUT);

// Everything from a photograph read already: detection, prediction and
// matching. False with message (what is wrong: no Saturn, too few objects,
// no consistent solution) when no identification can be given.
bool identifyPhoto(Identification& id, const IdentifyOptions& options, std::string& message);

// The CSV: "# " summary lines, the header, the rows.
std::string identificationCsv(const Identification& id);

// The whole run: read, identify, write the CSV and the picture. Messages on
// standard error; the exit status (0, 1 for a failure).
int runIdentify(const IdentifyOptions& options);

}  // namespace saturnchart
