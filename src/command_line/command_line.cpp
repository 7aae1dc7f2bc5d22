// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line/command_line.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "command_line/command_words.h"
#include "command_line/key_script.h"
#include "command_line/option_table.h"
#include "display/status_lines.h"

namespace saturnchart {

namespace {

constexpr double kMaxSpanDays = 3660;            // --days at most, days
constexpr int64_t kMaxTrackRows = 100000;        // --track: rows at most
constexpr double kMaxRate = 1e9;                 // --rate at most, steps per second
constexpr double kMinRate = 1.0 / 86400;         // --rate at least (but 0): one step a day
constexpr int64_t kMaxSteps = 1000000000000000;  // --steps at most (1e15, exact as a double)

// The instants a chart may start at, or a table begin with.
const OptionGroup kStart = {"START",
                            "with\n"
                            "[--step SECONDS] (default 60) [--south-up]: start the chart\n"
                            "there without the dialogue (ESC still opens it)"};

// Where the chart reads its settings files, when not from the current folder.
const OptionGroup kSettings = {"SETTINGS",
                               "EYEPIECE.TXT and OBJFL.TXT\n"
                               "from the folder DIR, or from ~/.config/saturnchart (filled from\n"
                               "the installed examples at first), not from the current folder"};

const char* modelChoices(RunMode mode) {
  return defaultModel(mode) == ModelChoice::Tass ? "tass|spec" : "spec|tass";
}

// --identify PHOTO: the mode and its photograph.
OptionRow identifyOption() {
  OptionRow row = modeOption("--identify", RunMode::Identify);
  row.argument = "PHOTO";
  return row.needs("a PHOTO (PNG, JPEG or FITS)").reads([](const std::string& w, OptionReading& r) {
    r.commandLine.photoPath = w;
    return !w.empty();
  });
}

// The options of --identify after its photograph.
std::vector<OptionRow> identifyOptions() {
  using W = const std::string&;
  using R = OptionReading&;
  return {
      option("--scale", "ARCSEC", kIdentifyMode)
          .needs("arc seconds a pixel, above 0 and at most 60")
          .helps("a hint: the picture's scale within 5 %, arc seconds a pixel")
          .reads([](W w, R r) {
            double& scale = r.commandLine.scaleHintArcsecPerPx;
            return readNumber(w, scale) && scale > 0 && scale <= 60;
          }),
      option("--north", "DEG", kIdentifyMode)
          .needs("an angle in degrees from -360 to 360")
          .helps("a hint: north within 5 degrees of DEG counter-clockwise from\n"
                 "the picture's up")
          .reads([](W w, R r) {
            double& north = r.commandLine.northHintDeg;
            r.commandLine.northHintGiven = true;
            return readNumber(w, north) && std::fabs(north) <= 360;
          }),
      option("--csv", "FILE|-", kIdentifyMode)
          .needs("a FILE or -")
          .helps("the objects found, CSV (default standard output)")
          .reads([](W w, R r) {
            r.commandLine.identifyCsvPath = w;
            return !w.empty();
          }),
      option("--out", "FILE", kIdentifyMode)
          .needs("a FILE")
          .helps("the photograph with the labels, PNG")
          .reads([](W w, R r) {
            r.commandLine.identifyOutPath = w;
            return !w.empty() && w != "-";
          }),
  };
}

// The options, in the order the synopses list them.
std::vector<OptionRow> makeOptionTable() {
  using W = const std::string&;
  using R = OptionReading&;
  return {
      modeOption("--headless", RunMode::Headless),
      modeOption("--ephemeris", RunMode::Ephemeris),
      identifyOption(),
      modeOption("--events", RunMode::Events),
      modeOption("--track", RunMode::Track),
      modeOption("--almanac", RunMode::Almanac),
      modeOption("--stars", RunMode::Stars),
      modeOption("--help", RunMode::Help).aka("-h"),
      modeOption("--version", RunMode::Version),

      option("--jd", "JD", kEveryMode | kIdentifyMode)
          .listedIn(kTableModes | kIdentifyMode)
          .oneOf(kStart)
          .needs("a Julian day number")
          .reads([](W w, R r) {
            r.commandLine.instant = InstantSource::JulianDay;
            return readNumber(w, r.commandLine.julianDay);
          }),
      option("--utc", "YYYY-MM-DDTHH:MM[:SS]", kEveryMode | kIdentifyMode)
          .listedIn(kTableModes | kIdentifyMode)
          .oneOf(kStart)
          .needs("YYYY-MM-DDTHH:MM[:SS]")
          .quotingTheWord()
          .reads([](W w, R r) {
            r.commandLine.instant = InstantSource::Utc;
            return readUtc(w, r.commandLine.utc, r.why);
          }),
      option("--now", nullptr, kEveryMode).listedIn(kTableModes).oneOf(kStart).reads([](W, R r) {
        r.commandLine.instant = InstantSource::Now;
        return true;
      }),
      option("--zoom", "K", kWindowMode).needs("a whole factor from 1 to 16").reads([](W w, R r) {
        int64_t k;
        if (!readWhole(w, k) || k < 1 || k > 16) return false;
        r.commandLine.zoom = static_cast<int>(k);
        return true;
      }),
      option("--rate", "N", kWindowMode)
          .needs("a number of steps per second from 0 to 1000000000 (0: unpaced; else at least "
                 "0.0000115741, one step a day)")
          .quotingTheWord()
          .reads([](W w, R r) {
            double& rate = r.commandLine.stepsPerSecond;
            return readNumber(w, rate) && (rate == 0 || (rate >= kMinRate && rate <= kMaxRate));
          }),
      option("--type", "KEYS", kHeadlessMode).needs("KEYS").reads([](W w, R r) {
        const KeyScript script = parseKeyScript(w);
        r.why = script.error;
        std::vector<int>& keys = r.commandLine.typedKeys;
        keys.insert(keys.end(), script.keys.begin(), script.keys.end());
        return script.ok();
      }),
      option("--at", "N:KEYS", kHeadlessMode)
          .repeated()
          .needs("N:KEYS, N a whole step number 1 or more")
          .quotingTheWord()
          .reads([](W w, R r) {
            // Step numbers count from 1: a step 0 would never come.
            const StepKeysParse parsed = parseStepKeys(w);
            if (parsed.badStep || (parsed.ok() && parsed.stepKeys.step < 1)) return false;
            r.why = parsed.error;
            r.commandLine.timedKeys.push_back(parsed.stepKeys);
            return parsed.ok();
          }),
      option("--steps", "N", kHeadlessMode)
          .needs("a whole number from 1 to 1000000000000000")
          .reads([](W w, R r) {
            int64_t n;
            if (!readWhole(w, n) || n < 1 || n > kMaxSteps) return false;
            r.commandLine.stepLimit = static_cast<double>(n);
            return true;
          }),
      option("--days", "N", kObserverToolModes)
          .needs("a number of days above 0 and at most 3660")
          .reads([](W w, R r) {
            double& days = r.commandLine.spanDays;
            return readNumber(w, days) && days > 0 && days <= kMaxSpanDays;
          }),
      option("--width-arcsec", "W", kTrackMode)
          .needs("a width in arc seconds above 0 and at most 1000000")
          .reads([](W w, R r) {
            double& width = r.commandLine.widthArcsec;
            return readNumber(w, width) && width > 0 && width <= 1e6;
          }),
      option("--row-minutes", "N", kTrackMode)
          .needs("a whole number of minutes that divides a day (1, 2, 5, 10, 15, 30, 60, 120, "
                 "... 1440)")
          .helps("minutes from one row to the next (default 60)")
          .reads([](W w, R r) {
            int64_t n;
            if (!readWhole(w, n) || n < 1 || n > 1440 || 1440 % n != 0) return false;
            r.commandLine.rowMinutes = static_cast<int>(n);
            return true;
          }),
      option("--count", "N", kEphemerisMode)
          .needs("a whole number from 1 to 100000000")
          .reads([](W w, R r) {
            int64_t& count = r.commandLine.count;
            return readWhole(w, count) && count >= 1 && count <= 100000000;
          }),
      option("--step", "SECONDS", kChartModes | kEphemerisMode)
          .listedIn(kEphemerisMode)
          .needs("a number of seconds")
          .reads([](W w, R r) { return readNumber(w, r.commandLine.stepSeconds); }),
      option("--png", "FILE|-", kHeadlessMode | kTrackMode)
          .requiredIn(kTrackMode)
          .needs("a FILE or -")
          .reads([](W w, R r) {
            r.commandLine.pngPath = w;
            return !w.empty();
          }),
      option("--screen-text", "FILE|-", kHeadlessMode).needs("a FILE or -").reads([](W w, R r) {
        r.commandLine.screenTextPath = w;
        return !w.empty();
      }),
      option("--overlay-png", "FILE|-", kHeadlessMode)
          .needs("a FILE or -")
          .helps("the picture with the overlay (labels, marks), RGB 1280x960")
          .reads([](W w, R r) {
            r.commandLine.overlayPngPath = w;
            return !w.empty();
          }),
      option("--no-overlay", nullptr, kChartModes)
          .listedIn(0)
          .helps("the overlay off at start (F2 in the window turns it on)")
          .reads([](W, R r) {
            r.commandLine.noOverlay = true;
            return true;
          }),
      option("--realtime", nullptr, kWindowMode)
          .helps("the chart follows the system clock, from now unless START")
          .reads([](W, R r) {
            r.commandLine.realTime = true;
            return true;
          }),
      option("--model", "spec|tass", (kEveryMode | kIdentifyMode) & ~kStarsMode)
          .shownAs(modelChoices)
          .needs("spec or tass")
          .reads([](W w, R r) {
            if (w != "spec" && w != "tass") return false;
            r.commandLine.model = w == "tass" ? ModelChoice::Tass : ModelChoice::Spec;
            r.commandLine.modelGiven = true;
            return true;
          }),
      option("--site", "LAT,LON[,HEIGHT]", kObserverToolModes | kChartModes)
          .needs("LAT,LON[,HEIGHT]: degrees north (-90 to 90), degrees east (-180 to 180) and "
                 "metres (-500 to 10000)")
          .quotingTheWord()
          .helps("the observer's site: the events get Saturn's and the Sun's\n"
                 "altitudes (no refraction) at start and end; the track chart\n"
                 "marks the rows in which Saturn can be seen; the chart's\n"
                 "overlay shows both altitudes")
          .reads([](W w, R r) {
            r.commandLine.siteGiven = true;
            return readSite(w, r.commandLine.site);
          }),
      option("--visible", nullptr, kEventsMode | kAlmanacMode)
          .helps("only the events during which Saturn can be seen for a moment\n"
                 "(the almanac: the rows at whose instant it is seen): at least\n"
                 "--min-alt DEG up (default 10) while the Sun is at most\n"
                 "--sun-below DEG (default -6)")
          .reads([](W, R r) {
            r.commandLine.visibleOnly = true;
            return true;
          }),
      option("--min-alt", "DEG", kObserverToolModes)
          .needs("an altitude in degrees from -90 to 90")
          .reads([](W w, R r) {
            double& degrees = r.commandLine.minAltitude;
            return readNumber(w, degrees) && std::fabs(degrees) <= 90;
          }),
      option("--sun-below", "DEG", kObserverToolModes)
          .needs("an altitude in degrees from -90 to 90")
          .reads([](W w, R r) {
            double& degrees = r.commandLine.sunBelow;
            return readNumber(w, degrees) && std::fabs(degrees) <= 90;
          }),
      option("--tz", "ZONE", kObserverToolModes | kIdentifyMode | kChartModes)
          .needs("a ZONE such as Europe/Lisbon, or local")
          .helps("the events get their start and end in local time, the track\n"
                 "chart labels its days at 0 h local time, the chart's overlay\n"
                 "shows the local date and time, --identify reads a\n"
                 "photograph's time without an offset from UTC in it: a zone of\n"
                 "the system's database such as Europe/Lisbon, or local (its own)")
          .reads([](W w, R r) {
            if (w.empty()) return false;
            if (w != "local" && !timeZoneExists(w)) {
              r.why = "no zone '" + w + "' in the system's zone database (" + timeZoneFolder() +
                      "); give a name such as Europe/Lisbon, or local";
              return false;
            }
            const std::string systemZone = w == "local" ? systemZoneProblem() : "";
            if (!systemZone.empty()) {  // the C library would take UTC without a word
              r.why = "local: " + systemZone +
                      "; set TZ to a name such as Europe/Lisbon, or give "
                      "--tz ZONE";
              return false;
            }
            r.commandLine.zoneGiven = true;
            r.commandLine.zone.name = w == "local" ? "" : w;
            return true;
          }),
      option("--format", "csv|text|ics", kEventsMode | kAlmanacMode)
          .needs("csv, text or ics")
          .helps("csv (the default), text (a line in words for each row, in\n"
                 "local time with --tz) or ics (an iCalendar file, a VEVENT each)")
          .reads([](W w, R r) {
            if (w != "csv" && w != "text" && w != "ics") return false;
            r.commandLine.form = w == "ics"    ? TableForm::Ics
                                 : w == "text" ? TableForm::Text
                                               : TableForm::Csv;
            return true;
          }),
      option("--kinds", "LIST", kAlmanacMode)
          .needs("a LIST of kinds separated by commas")
          .helps("the rows to keep, comma-separated: disappears, reappears,\n"
                 "shadow-enters, shadow-leaves, transit-starts, transit-ends,\n"
                 "elongation, conjunction, pair (default all)")
          .reads([](W w, R r) {
            return readChoices(w, almanacKindNames(), false, r.commandLine.kinds, r.why);
          }),
      option("--moons", "LIST", kObserverToolModes)
          .needs("a LIST of moons separated by commas")
          .helps("the moons, comma-separated names or indices 0 to 8\n"
                 "(Titan,Rhea or 5,4); on the track chart the moons whose\n"
                 "greatest offsets set its width")
          .reads([](W w, R r) {
            std::vector<std::string> names;
            for (int k = 0; k < kMoonCount; ++k) names.push_back(moonName(k));
            r.commandLine.moonsGiven = true;
            return readChoices(w, names, true, r.commandLine.moons, r.why);
          }),
      option("--pair-arcsec", "S", kAlmanacMode)
          .needs("a separation in arc seconds above 0 and at most 3600")
          .helps("pairs of moons closer than S arc seconds (default 5)")
          .reads([](W w, R r) {
            double& s = r.commandLine.pairArcsec;
            return readNumber(w, s) && s > 0 && s <= 3600;
          }),
      option("--radius-arcmin", "R", kStarsMode)
          .needs("a radius in arc minutes above 0 and at most 180")
          .helps("the field's radius around Saturn's centre (default 30)")
          .reads([](W w, R r) {
            double& radius = r.commandLine.starRadiusArcmin;
            return readNumber(w, radius) && radius > 0 && radius <= 180;
          }),
      option("--mag-limit", "V", kStarsMode)
          .needs("a magnitude from -2 to 30")
          .helps("only the stars of magnitude V or brighter (default: all)")
          .reads([](W w, R r) {
            double& v = r.commandLine.starMagLimit;
            return readNumber(w, v) && v >= -2 && v <= 30;
          }),
      option("--no-stars", nullptr, kChartModes)
          .listedIn(0)
          .helps("the overlay without the field stars (F4 in the window);\n"
                 "--star-limit V: only those of magnitude V or brighter")
          .reads([](W, R r) {
            r.commandLine.noStars = true;
            return true;
          }),
      option("--star-limit", "V", kChartModes)
          .listedIn(0)
          .needs("a magnitude from -2 to 30")
          .reads([](W w, R r) {
            double& v = r.commandLine.starLimit;
            return readNumber(w, v) && v >= -2 && v <= 30;
          }),
      option("--night-of", "YYYY-MM-DD", kTrackMode)
          .needs("a date YYYY-MM-DD")
          .quotingTheWord()
          .helps("one night: dusk to dawn from the evening of that date at\n"
                 "--site (default 0,0) in --tz (default UTC), hour ticks in\n"
                 "local time and UT, each curve named at its ends")
          .reads([](W w, R r) {
            r.commandLine.nightGiven = true;
            return readUtc(w + "T00:00", r.commandLine.nightOf, r.why);
          }),
      option("--print", nullptr, kTrackMode)
          .helps("dark lines on white, for paper")
          .reads([](W, R r) {
            r.commandLine.print = true;
            return true;
          }),
      option("--tt", nullptr, kEphemerisMode).reads([](W, R r) {
        r.commandLine.tt = true;
        return true;
      }),
      option("--south-up", nullptr, kChartModes | kTrackMode)
          .listedIn(kTrackMode)
          .reads([](W, R r) {
            r.commandLine.southUp = true;
            return true;
          }),
      option("--mirror", nullptr, kChartModes | kTrackMode)
          .listedIn(kTrackMode)
          .helps("east-west mirrored, as a star diagonal shows it")
          .reads([](W, R r) {
            r.commandLine.mirror = true;
            return true;
          }),
      option("--optics", "straight|newtonian|diagonal", kChartModes)
          .needs("straight, newtonian or diagonal")
          .helps("the picture as the eyepiece shows it: straight (north up, as\n"
                 "without optics), newtonian (turned 180 degrees: south up; needs\n"
                 "START), diagonal (mirrored east-west)")
          .reads([](W w, R r) {
            OpticsChoice& optics = r.commandLine.optics;
            if (w == "straight")
              optics = OpticsChoice::Straight;
            else if (w == "newtonian")
              optics = OpticsChoice::Newtonian;
            else if (w == "diagonal")
              optics = OpticsChoice::Diagonal;
            else
              return false;
            return true;
          }),
      option("--night", nullptr, kChartModes)
          .helps("everything in shades of red only, for eyes kept dark-adapted\n"
                 "(F5 in the window turns it off and on)")
          .reads([](W, R r) {
            r.commandLine.night = true;
            return true;
          }),
      option("--label-size", "1|2|3", kChartModes)
          .needs("1, 2 or 3")
          .helps("the overlay's labels one, two or three times as large (F6 in\n"
                 "the window steps through them)")
          .reads([](W w, R r) {
            if (w != "1" && w != "2" && w != "3") return false;
            r.commandLine.labelSize = w[0] - '0';
            return true;
          }),
      option("--one-thread", nullptr, kChartModes)
          .listedIn(0)
          .helps("no second thread for the moons of unpaced runs")
          .reads([](W, R r) {
            r.commandLine.oneThread = true;
            return true;
          }),
      option("--settings", "DIR", kChartModes)
          .listedIn(0)
          .oneOf(kSettings)
          .needs("a folder DIR")
          .reads([](W w, R r) {
            r.commandLine.settingsFolder = w;
            return !w.empty();
          }),
      option("--user-settings", nullptr, kChartModes)
          .listedIn(0)
          .oneOf(kSettings)
          .reads([](W, R r) {
            r.commandLine.userSettings = true;
            return true;
          }),
  };
}

const OptionRow* findOption(const std::string& word) {
  for (const OptionRow& row : optionTable())
    if (word == row.name || (row.alias && word == row.alias)) return &row;
  return nullptr;
}

// A word of the command line as a message shows it: control characters
// and bytes above 126 as \xHH, so that none reaches the terminal.
std::string shownWord(const std::string& word) {
  std::string shown;
  for (unsigned char c : word) {
    if (c >= 32 && c < 127) {
      shown += char(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      shown += hex;
    }
  }
  return shown;
}

// "--zoom needs a whole factor from 1 to 16", for a word missing (nullptr)
// or refused; the refused word quoted when the row says so.
std::string needsMessage(const OptionRow& row, const std::string* word) {
  std::string message = std::string(row.name) + " needs " + row.need;
  if (row.quotesWord && word) message += ", got '" + shownWord(*word) + "'";
  return message;
}

// Whether two paths name one file: the same file by links (device and
// inode), or, for files not made yet, the same path once the folders are
// resolved.
bool sameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (fs::exists(a, error) && fs::exists(b, error)) return fs::equivalent(a, b, error);
  const fs::path realA = fs::weakly_canonical(fs::absolute(a, error), error);
  const fs::path realB = fs::weakly_canonical(fs::absolute(b, error), error);
  return !error && realA == realB;
}

// "--png and --screen-text name one file: 'a.png' and './a.png'", for the
// first two outputs (name, path; "" when not given, "-" standard output)
// that would write one file; "" when none do.
std::string outputsNamingOneFile(const std::vector<std::pair<const char*, std::string>>& outputs) {
  for (size_t i = 0; i < outputs.size(); ++i)
    for (size_t k = i + 1; k < outputs.size(); ++k) {
      const std::string &a = outputs[i].second, &b = outputs[k].second;
      if (a.empty() || b.empty() || a == "-" || b == "-" || !sameFile(a, b)) continue;
      return std::string(outputs[i].first) + " and " + outputs[k].first + " name one file: '" +
             shownWord(a) + "'" + (a == b ? "" : " and '" + shownWord(b) + "'") +
             "; the second would replace the first";
    }
  return "";
}

bool given(const std::vector<const OptionRow*>& seen, const char* name) {
  return std::any_of(seen.begin(), seen.end(),
                     [&](const OptionRow* row) { return std::string(row->name) == name; });
}

// The options that one night's chart (--night-of) takes its span from
// instead: no start, days or rows.
const char* const kSpanOfTheNight[] = {"--days", "--row-minutes", "--jd", "--utc", "--now"};

std::string notInMode(const OptionRow& option, RunMode mode) {
  return std::string(option.name) + " cannot be used with " + modeName(mode);
}

std::string notWithTheNight(const char* name) {
  return std::string(name) + " cannot be used with --night-of (the night sets the span)";
}

// "--zoom cannot be used with --headless", when the option does not go with
// the run the whole command line asks for (its mode, --night-of); "" when it
// goes with it or the run is not known: more than one mode, the help or the
// version, or a word that is no option before the end. The words are passed
// over as the reading takes them, each option's word skipped.
std::string notForThisRun(const OptionRow& option, const std::vector<std::string>& args) {
  std::vector<RunMode> modes;
  bool nightOf = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const OptionRow* row = findOption(args[i]);
    if (!row) return "";
    if (row->namesMode) modes.push_back(row->mode);
    nightOf |= std::string(row->name) == "--night-of";
    if (row->argument) ++i;
  }
  if (modes.size() > 1) return "";
  const RunMode mode = modes.empty() ? RunMode::Window : modes.front();
  if (mode == RunMode::Help || mode == RunMode::Version) return "";
  if (!(option.modes & modeBit(mode))) return notInMode(option, mode);
  for (const char* name : kSpanOfTheNight)
    if (nightOf && std::string(option.name) == name) return notWithTheNight(name);
  return "";
}

}  // namespace

const std::vector<OptionRow>& optionTable() {
  static const std::vector<OptionRow> table = [] {
    std::vector<OptionRow> rows = makeOptionTable();
    for (const OptionRow& row : identifyOptions()) rows.push_back(row);
    return rows;
  }();
  return table;
}

ModelChoice defaultModel(RunMode mode) {
  return (modeBit(mode) & (kObserverToolModes | kIdentifyMode)) ? ModelChoice::Tass
                                                                : ModelChoice::Spec;
}

std::string modeName(RunMode mode) {
  for (const OptionRow& row : optionTable())
    if (row.namesMode && row.mode == mode) return row.name;
  return "the window";
}

std::string joinNames(const std::vector<std::string>& names, const char* lastJoint) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? lastJoint : ", ";
    text += names[i];
  }
  return text;
}

std::vector<std::string> groupNames(const OptionGroup& group) {
  std::vector<std::string> names;
  for (const OptionRow& row : optionTable())
    if (row.group == &group) names.push_back(row.name);
  return names;
}

const std::vector<std::string>& almanacKindNames() {
  static const std::vector<std::string> names = {"disappears",    "reappears",      "shadow-enters",
                                                 "shadow-leaves", "transit-starts", "transit-ends",
                                                 "elongation",    "conjunction",    "pair"};
  return names;
}

double utcPackedTime(const UtcInstant& utc) {
  char text[32];
  std::snprintf(text, sizeof text, "%d.%02d%02d", utc.hour, utc.minute, utc.second);
  return std::strtod(text, nullptr);
}

JulianDayAndT utcInstantJulianDay(const UtcInstant& utc) {
  return dateToJulianDay(utc.month, utc.day, utc.year, utcPackedTime(utc));
}

CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
  CommandLineResult result;
  CommandLine& cl = result.commandLine;
  auto fail = [&](const std::string& message) {
    result.ok = false;
    result.error = message;
    return result;
  };
  OptionReading reading{cl, ""};
  bool help = false, version = false;
  std::vector<RunMode> modesNamed;
  std::vector<const OptionRow*> seen;  // options other than modes, in order
  std::vector<const OptionGroup*> groupsSeen;
  for (size_t i = 0; i < args.size(); ++i) {
    const OptionRow* row = findOption(args[i]);
    if (!row) return fail("unknown argument '" + shownWord(args[i]) + "'");
    std::string word;
    if (row->argument) {
      if (i + 1 >= args.size()) return fail(needsMessage(*row, nullptr));
      word = args[++i];
    }
    reading.why.clear();
    if (row->read && !row->read(word, reading)) {
      // An option that does not go with the run says so, whatever its word.
      const std::string conflict = notForThisRun(*row, args);
      if (!conflict.empty()) return fail(conflict);
      return fail(reading.why.empty() ? needsMessage(*row, &word)
                                      : std::string(row->name) + ": " + shownWord(reading.why));
    }
    if (row->group) {
      if (std::count(groupsSeen.begin(), groupsSeen.end(), row->group))
        return fail(std::string(row->name) + ": give only one of " +
                    joinNames(groupNames(*row->group), " and "));
      groupsSeen.push_back(row->group);
    }
    // One value per option: a second would silently take the first's place.
    // --type's keys add up, as --at's do.
    if (!row->namesMode && !row->repeats && std::string(row->name) != "--type" &&
        given(seen, row->name))
      return fail(std::string(row->name) + " is given twice; give it once");
    if (!row->namesMode)
      seen.push_back(row);
    else if (row->mode == RunMode::Help)
      help = true;
    else if (row->mode == RunMode::Version)
      version = true;
    else
      modesNamed.push_back(row->mode);
  }
  // --help, else --version, answers any command line that reads.
  if (help || version) {
    cl.mode = help ? RunMode::Help : RunMode::Version;
    result.ok = true;
    return result;
  }
  if (modesNamed.size() > 1) {
    std::vector<std::string> names;
    for (const OptionRow& row : optionTable())
      if (row.namesMode && row.mode != RunMode::Help && row.mode != RunMode::Version)
        names.push_back(row.name);
    return fail("give only one of " + joinNames(names, " and "));
  }
  cl.mode = modesNamed.empty() ? RunMode::Window : modesNamed.front();
  const unsigned mode = modeBit(cl.mode);
  for (const OptionRow* row : seen)
    if (!(row->modes & mode)) return fail(notInMode(*row, cl.mode));
  if (!cl.modelGiven) cl.model = defaultModel(cl.mode);
  for (const OptionRow& row : optionTable())
    if ((row.required & mode) && !given(seen, row.name))
      return fail(modeName(cl.mode) + " needs " + row.name + " " + row.argument);
  if (cl.visibleOnly && !cl.siteGiven) return fail("--visible needs --site LAT,LON[,HEIGHT]");
  for (const char* limit : {"--min-alt", "--sun-below"}) {
    if (given(seen, limit) && !cl.siteGiven)
      return fail(std::string(limit) + " needs --site LAT,LON[,HEIGHT]");
    // The event table uses the limits only to choose the events seen.
    if (given(seen, limit) && cl.mode == RunMode::Events && !cl.visibleOnly)
      return fail(std::string(limit) + " needs --visible (without it every event is listed)");
  }
  for (const StepKeys& keys : cl.timedKeys)
    if (cl.stepLimit >= 0 && keys.step > cl.stepLimit) {
      char text[160];
      std::snprintf(text, sizeof text,
                    "--at %.0f:... comes after the last step (--steps %.0f); its keys would never "
                    "be typed",
                    keys.step, cl.stepLimit);
      return fail(text);
    }
  // One night's chart takes its span from the date: no start, days or rows.
  for (const char* name : kSpanOfTheNight)
    if (cl.nightGiven && given(seen, name)) return fail(notWithTheNight(name));
  if (cl.print && !cl.nightGiven) return fail("--print needs --night-of YYYY-MM-DD");
  if (cl.mode == RunMode::Track) {
    const int64_t rows =
        static_cast<int64_t>(std::floor(cl.spanDays * (1440.0 / cl.rowMinutes) + 1e-9)) + 1;
    if (rows > kMaxTrackRows)
      return fail("--track: " + std::to_string(rows) +
                  " rows, at most 100000 (fewer --days or more --row-minutes)");
  }
  if (cl.tt && cl.model != ModelChoice::Tass)
    return fail(
        "--tt needs --model tass (the built-in model makes no difference between UT and TT)");
  const bool startGiven = std::count(groupsSeen.begin(), groupsSeen.end(), &kStart) > 0;
  const bool stepGiven = given(seen, "--step");
  if (cl.realTime && stepGiven)
    return fail("--step cannot be used with --realtime (real time makes its own steps)");
  cl.startDirectly = (startGiven || cl.realTime) && (mode & kChartModes);
  // 60 s a step unless given: the chart's steps, and the ephemeris table's
  // instants (which would otherwise all be the first).
  if (!stepGiven) cl.stepSeconds = 60;
  if (cl.optics != OpticsChoice::None) {
    if (cl.southUp || cl.mirror)
      return fail(std::string("--optics sets the orientation itself: give it or ") +
                  (cl.southUp ? "--south-up" : "--mirror") + ", not both");
    cl.southUp = cl.optics == OpticsChoice::Newtonian;
    cl.mirror = cl.optics == OpticsChoice::Diagonal;
  }
  const bool southUpAtStart = cl.southUp && cl.mode != RunMode::Track;
  if ((stepGiven || southUpAtStart) && !cl.startDirectly && cl.mode != RunMode::Ephemeris) {
    std::vector<std::string> named;
    if (stepGiven) named.push_back("--step");
    if (southUpAtStart)
      named.push_back(cl.optics == OpticsChoice::Newtonian ? "--optics newtonian" : "--south-up");
    return fail(joinNames(named, " and ") + (named.size() > 1 ? " need" : " needs") +
                " a start instant (" + joinNames(groupNames(kStart), " or ") + ")");
  }
  std::vector<std::string> onStandardOutput;
  if (cl.pngPath == "-") onStandardOutput.push_back("--png -");
  if (cl.screenTextPath == "-") onStandardOutput.push_back("--screen-text -");
  if (cl.overlayPngPath == "-") onStandardOutput.push_back("--overlay-png -");
  if (onStandardOutput.size() > 1)
    return fail(joinNames(onStandardOutput, " and ") +
                (onStandardOutput.size() > 2 ? " cannot all" : " cannot both") +
                " go to standard output");
  const std::string sameFile = outputsNamingOneFile(
      {{"--png", cl.pngPath},
       {"--screen-text", cl.screenTextPath},
       {"--overlay-png", cl.overlayPngPath},
       {"--identify", cl.photoPath},  // the photograph read must not be written over
       {"--csv", cl.identifyCsvPath},
       {"--out", cl.identifyOutPath}});
  if (!sameFile.empty()) return fail(sameFile);
  result.ok = true;
  return result;
}

}  // namespace saturnchart
