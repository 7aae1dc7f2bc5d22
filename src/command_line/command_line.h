// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: window (no arguments), headless runner, ephemeris table,
// event table and track chart.
#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/model_choice.h"
#include "calendar/calendar.h"
#include "calendar/time_zones.h"
#include "command_line/key_script.h"
#include "ephemeris/site_altitudes.h"

namespace saturnchart {

enum class RunMode {
  Window,
  Headless,
  Ephemeris,
  Help,
  Events,
  Track,
  Version,
  Identify,
  Almanac,
  Stars
};
// The form of the event table and the almanac.
enum class TableForm { Csv, Text, Ics };
enum class InstantSource { Now, JulianDay, Utc };
// --optics: what the eyepiece shows, mapped onto the chart's flips.
enum class OpticsChoice {
  None,       // not given: --south-up and --mirror as given
  Straight,   // north up, east left, as seen without optics
  Newtonian,  // turned 180 degrees: south up
  Diagonal,   // mirrored east-west, as a star diagonal shows it
};

// A calendar instant typed as YYYY-MM-DDTHH:MM[:SS], UT.
struct UtcInstant {
  double year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0;
};

struct CommandLine {
  RunMode mode = RunMode::Window;
  ModelChoice model = ModelChoice::Spec;
  bool modelGiven = false;  // --model was given (modes with another default)
  // window
  int zoom = 0;                // 0: largest whole factor that fits
  double stepsPerSecond = 60;  // steps per second at most, 0 unpaced
  // headless
  std::vector<int> typedKeys;
  std::vector<StepKeys> timedKeys;  // --at N:KEYS
  double stepLimit = -1;            // -1: none
  std::string pngPath;
  std::string screenTextPath;
  std::string overlayPngPath;  // --overlay-png: the picture with the overlay, RGB 1280x960
  // window and headless: the overlay (labels, marks, state) off at start
  bool noOverlay = false;
  // window: the chart's instant follows the system clock (from now unless a
  // start is given)
  bool realTime = false;
  // ephemeris table
  InstantSource instant = InstantSource::Now;
  double julianDay = 0;
  UtcInstant utc;
  int64_t count = 1;
  double stepSeconds = 60;  // seconds a chart step, or from one table instant to the next
  // chart started directly at an instant, as if the dialogue had been answered
  bool startDirectly = false;
  bool southUp = false;
  bool mirror = false;                       // chart mirrored east-west (star diagonal)
  OpticsChoice optics = OpticsChoice::None;  // sets southUp and mirror when given
  bool night = false;                        // shades of red only (window and headless)
  int labelSize = 1;                         // the overlay's text size, 1 to 3 font pixels
  // Unpaced runs compute the coming light steps' moons on a second thread;
  // --one-thread keeps everything on one.
  bool oneThread = false;
  bool tt = false;  // the instant is TT, not UT (accurate model)
  // The settings files: from this folder ("" for the current one), or from
  // the user's folder filled from the installed examples (--user-settings).
  std::string settingsFolder;
  bool userSettings = false;
  // BEGIN observer tools (--events, --track)
  double spanDays = 30;    // length of the span from the start instant, days
  double widthArcsec = 0;  // track chart: page width, true arc seconds; 0: Iapetus fits
  int rowMinutes = 60;     // track chart: minutes from one row to the next, a divisor of 1440
  bool siteGiven = false;  // --site: altitudes from the observer's site
  ObserverSite site;
  bool visibleOnly = false;  // --visible: only events of which some part can be seen
  double minAltitude = 10;   // degrees: Saturn's centre at least this high to be seen
  double sunBelow = -6;      // degrees: the Sun's centre at most this high
  bool zoneGiven = false;    // --tz: local times in a zone
  TimeZone zone;             // empty name: the system's zone (--tz local)
  // END observer tools
  // BEGIN identify (--identify PHOTO)
  std::string photoPath;
  std::string identifyOutPath;        // --out: the labelled picture, PNG
  std::string identifyCsvPath = "-";  // --csv: the table, "-" standard output
  double scaleHintArcsecPerPx = 0;    // --scale, 0 when not given
  bool northHintGiven = false;        // --north
  double northHintDeg = 0;            // counter-clockwise from the picture's up
  // END identify
  // BEGIN almanac (--almanac; --format and --moons also elsewhere)
  TableForm form = TableForm::Csv;  // --format
  unsigned kinds = ~0u;             // --kinds: bit k for almanac kind k (almanacKindNames)
  unsigned moons = (1u << 9) - 1;   // --moons: bit k for moon k
  bool moonsGiven = false;
  double pairArcsec = 5;  // --pair-arcsec: pairs closer than this, true arc s
  // END almanac
  // BEGIN one night's track chart (--track --night-of)
  bool nightGiven = false;  // --night-of: dusk to dawn of the night starting on this date
  UtcInstant nightOf;       // its date (the time left at 0)
  bool print = false;       // --print: dark lines on white
  // END one night's track chart
  // BEGIN field stars (--stars; the chart's stars)
  double starRadiusArcmin = 30;  // --stars: the field's radius around Saturn, arc minutes
  double starMagLimit = std::numeric_limits<double>::infinity();  // --stars: none fainter
  bool noStars = false;  // chart: the overlay without the stars (--no-stars)
  double starLimit = std::numeric_limits<double>::infinity();  // chart: none fainter (V)
  // END field stars
};

struct CommandLineResult {
  bool ok = false;
  CommandLine commandLine;
  std::string error;  // one line naming the argument, when not ok
};

// args without the program name.
CommandLineResult parseCommandLine(const std::vector<std::string>& args);

// The usage text, made from the table of options (command_line/option_table.h).
std::string usageText();

// The kinds of almanac rows in the order of their bits in CommandLine::kinds:
// "disappears", "reappears", "shadow-enters", "shadow-leaves",
// "transit-starts", "transit-ends", "elongation", "conjunction", "pair".
const std::vector<std::string>& almanacKindNames();

// The packed UT HH.MMSS of an instant, as the calendar conversion reads it.
double utcPackedTime(const UtcInstant& utc);
// The instant's Julian day and T through the calendar conversion.
JulianDayAndT utcInstantJulianDay(const UtcInstant& utc);

}  // namespace saturnchart
