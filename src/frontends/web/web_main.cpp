// SPDX-License-Identifier: GPL-3.0-or-later
// The browser edition's C API: the page (web/page.js) starts a chart from
// its URL parameters, gives it keys, runs it from its animation frames and
// shows its screen. One chart at a time; every text returned stays valid
// until the next call.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/fatal_error.h"
#include "base/model_choice.h"
#include "calendar/system_clock.h"
#include "calendar/time_zones.h"
#include "chart/chart_core.h"
#include "chart/chart_session.h"
#include "chart/program_state.h"
#include "chart/real_time.h"
#include "command_line/command_line.h"
#include "display/night_colours.h"
#include "ephemeris/evening_twilight.h"
#include "overlay/chart_scene.h"
#include "overlay/overlay_cache.h"
#include "settings/settings_files.h"
#include "settings/text_file.h"

namespace saturnchart {
namespace {

// The browser's zones (Intl): whether it knows a name, a zone's offset from
// UTC and its short name at an instant (seconds from 1970). (JavaScript,
// kept as written: the preprocessor and the formatter must not touch it.)
// clang-format off
EM_JS(int, browserZoneExists, (const char* name), {
  try {
    new Intl.DateTimeFormat("en-US", { timeZone: UTF8ToString(name) });
    return 1;
  } catch (error) {
    return 0;
  }
});
EM_JS(double, browserZoneOffset, (const char* name, double unixSeconds), {
  try {
    var zone = UTF8ToString(name) || undefined;
    var parts = new Intl.DateTimeFormat("en-US", {
      timeZone: zone, hourCycle: "h23", year: "numeric", month: "numeric", day: "numeric",
      hour: "numeric", minute: "numeric", second: "numeric", era: "short"
    }).formatToParts(new Date(unixSeconds * 1000));
    var got = {};
    for (var i = 0; i < parts.length; ++i) got[parts[i].type] = parts[i].value;
    var year = Number(got.year);
    if (/^B/.test(got.era)) year = 1 - year;
    var local = new Date(0);
    local.setUTCFullYear(year, Number(got.month) - 1, Number(got.day));
    local.setUTCHours(Number(got.hour), Number(got.minute), Number(got.second));
    return Math.round(local.getTime() / 1000 - Math.floor(unixSeconds));
  } catch (error) {
    return 0;
  }
});
EM_JS(void, browserZoneName, (const char* name, double unixSeconds, char* out, int size), {
  var text = "";
  try {
    var zone = UTF8ToString(name) || undefined;
    var parts = new Intl.DateTimeFormat("en-US", { timeZone: zone, timeZoneName: "short" })
        .formatToParts(new Date(unixSeconds * 1000));
    for (var i = 0; i < parts.length; ++i)
      if (parts[i].type == "timeZoneName") text = parts[i].value;
  } catch (error) {
  }
  stringToUTF8(text, out, size);
});
// clang-format on

const ZoneDatabase kBrowserZones = {
    [](const std::string& name) { return browserZoneExists(name.c_str()) != 0; },
    [](const std::string& name, long long unixSeconds) {
      return long(browserZoneOffset(name.c_str(), double(unixSeconds)));
    },
    [](const std::string& name, long long unixSeconds) {
      char text[64] = {};
      browserZoneName(name.c_str(), double(unixSeconds), text, sizeof text);
      return std::string(text);
    },
};

// What sc_run gives back.
enum WebRun : int { kWaitsForInput = 0, kBudgetUsed = 1, kStopped = 2, kDelay = 3 };

struct WebChart {
  std::unique_ptr<ChartSession> session;
  double stopAfterStep = -1;  // the steps parameter, or sc_stop_at; -1 none
  double delaySeconds = 0;    // of the last kDelay
  bool ended = false;         // Q at the dialogue
  RealTimeClock realTime;     // sc_real_time
  bool stars = true;          // the field stars on the overlay (stars, sc_set_stars)
  double starLimit = std::numeric_limits<double>::infinity();  // starlimit: none fainter
};

WebChart chart;

OverlayPictureCache overlay;  // the overlay's picture as last drawn
EyepieceList settings;        // from sc_set_settings
bool haveSettings = false;
bool helpCard = false;       // sc_help_card
bool night = false;          // sc_night
int labelSize = 1;           // sc_label_size
std::string error;           // sc_error
bool realTimeAsked = false;  // the realtime parameter of the last sc_start
std::string text;            // sc_screen_text

constexpr int kOverlayBoxes = 32;         // sc_overlay_changed's rectangles, at most
int overlayBoxes[1 + 4 * kOverlayBoxes];  // as it gave them last: count, then x, y, w, h
std::vector<uint8_t> overlayBoxPixels;    // sc_overlay_changed_pixels

// sc_screen_changed_rows: the screen as it gave it last (colour indices),
// the rows that differed (count, then their numbers) and their pixels.
std::array<uint8_t, kScreenWidth * kScreenHeight> shownScreen{};
std::array<int, 1 + kScreenHeight> changedRows{};
std::vector<uint8_t> changedRowPixels;

// Whether the n bytes at a and b are the same, and a copy of them (n a
// multiple of 4), four bytes at a time: as loads and stores, where
// WebAssembly's memcmp goes byte by byte and its memcpy calls out to
// JavaScript for sizes like these.
__attribute__((no_builtin)) bool sameBytes(const uint8_t* a, const uint8_t* b, size_t n) {
  for (size_t i = 0; i < n; i += 4) {
    uint32_t x, y;
    std::memcpy(&x, a + i, 4);
    std::memcpy(&y, b + i, 4);
    if (x != y) return false;
  }
  return true;
}
__attribute__((no_builtin)) void copyBytes(uint8_t* to, const uint8_t* from, size_t n) {
  for (size_t i = 0; i < n; i += 4) {
    uint32_t x;
    std::memcpy(&x, from + i, 4);
    std::memcpy(to + i, &x, 4);
  }
}

// A URL parameter that switches an option on: present with no value, or
// 1, true, yes; 0, false, no switch it off. False for anything else (and
// then ok is false).
bool switchValue(const std::string& value, bool& ok) {
  if (value.empty() || value == "1" || value == "true" || value == "yes") return true;
  if (value == "0" || value == "false" || value == "no") return false;
  ok = false;
  return false;
}

// "name=value" lines (already URL-decoded) as command-line arguments of the
// headless runner, which takes the same start options. False, with error
// set, for a parameter the chart does not know.
bool argumentsFromParameters(const std::string& lines, std::vector<std::string>& args) {
  args = {"--headless"};
  realTimeAsked = false;
  size_t at = 0;
  while (at < lines.size()) {
    size_t end = lines.find('\n', at);
    if (end == std::string::npos) end = lines.size();
    const std::string line = lines.substr(at, end - at);
    at = end + 1;
    if (line.empty()) continue;
    const size_t equals = line.find('=');
    const std::string name = line.substr(0, equals);
    const std::string value = equals == std::string::npos ? "" : line.substr(equals + 1);
    bool ok = true;
    if (name == "utc" || name == "jd" || name == "step" || name == "model" || name == "steps" ||
        name == "site" || name == "tz" || name == "optics") {
      args.push_back("--" + name);
      args.push_back(value);
    } else if (name == "labelsize") {
      // Read here as the command line reads it; the page then applies it.
      args.push_back("--label-size");
      args.push_back(value);
    } else if (name == "starlimit") {
      args.push_back("--star-limit");
      args.push_back(value);
    } else if (name == "stars") {
      if (!switchValue(value, ok)) args.push_back("--no-stars");
      if (!ok) {
        error = "URL parameter stars: \"" + value + "\" is not 1 or 0";
        return false;
      }
    } else if (name == "now" || name == "southup" || name == "mirror" || name == "night" ||
               name == "realtime") {
      const bool on = switchValue(value, ok);
      if (!ok) {
        error = "URL parameter " + name + ": \"" + value + "\" is not 1 or 0";
        return false;
      }
      // night: the page applies it; realtime: the page makes the chart
      // follow the clock, from now unless a start is given.
      if (name == "realtime") {
        realTimeAsked = on;
        continue;
      }
      if (name == "night") continue;
      if (on) args.push_back(name == "southup" ? "--south-up" : "--" + name);
    } else {
      error = "unknown URL parameter " + name +
              " (the chart takes utc, jd, now, step, southup, mirror, optics, model, steps, "
              "site, tz, night, labelsize, realtime, stars, starlimit; the page rate, zoom and "
              "overlay)";
      return false;
    }
  }
  const bool startGiven = std::find(args.begin(), args.end(), "--utc") != args.end() ||
                          std::find(args.begin(), args.end(), "--jd") != args.end() ||
                          std::find(args.begin(), args.end(), "--now") != args.end();
  if (realTimeAsked && !startGiven) args.push_back("--now");
  return true;
}

// The parser's words name the options; the page's user gave URL parameters.
std::string inParameterWords(std::string message) {
  const std::pair<const char*, const char*> words[] = {{"--south-up", "southup"},
                                                       {"--utc", "utc"},
                                                       {"--jd", "jd"},
                                                       {"--now", "now"},
                                                       {"--step", "step"},
                                                       {"--model", "model"},
                                                       {"--mirror", "mirror"},
                                                       {"--steps", "steps"},
                                                       {"--headless", "the page"},
                                                       {"--site", "site"},
                                                       {"--tz", "tz"},
                                                       {"--optics", "optics"},
                                                       {"--label-size", "labelsize"},
                                                       {"--star-limit", "starlimit"}};
  for (const auto& [option, parameter] : words) {
    for (size_t at = message.find(option); at != std::string::npos;
         at = message.find(option, at + 1)) {
      const size_t after = at + std::string(option).size();
      if (after < message.size() &&
          (std::isalnum(static_cast<unsigned char>(message[after])) || message[after] == '-'))
        continue;  // --step inside --steps
      message.replace(at, after - at, parameter);
    }
  }
  return message;
}

}  // namespace
}  // namespace saturnchart

using namespace saturnchart;

extern "C" {

// Reads the two settings files' texts (EYEPIECE.TXT, OBJFL.TXT) for the
// charts started after it. 0 when they are good (sc_error then says a
// telescope focal length that was replaced, or is empty), 1 with sc_error
// saying what is wrong (the settings before stay).
EMSCRIPTEN_KEEPALIVE int sc_set_settings(const char* eyepieceText, const char* focalLengthText) {
  try {
    TextFile eyepieces = textFileFromContent("EYEPIECE.TXT", eyepieceText);
    TextFile focalLength = textFileFromContent("OBJFL.TXT", focalLengthText);
    EyepieceList list;
    loadEyepieceList(list, eyepieces, focalLength);
    settings = list;
    haveSettings = true;
    error = list.focalLengthNote;
    return 0;
  } catch (const FatalError& e) {
    error = e.message;
    return 1;
  }
}

// Starts a chart from the page's URL parameters, "name=value" lines: utc,
// jd or now start it at once (with step, southup), else the dialogue opens;
// model, mirror; steps stops it after that step. 0 when it started, 1 with
// sc_error saying what is wrong.
EMSCRIPTEN_KEEPALIVE int sc_start(const char* parameters) {
  useZoneDatabase(&kBrowserZones);
  chart = WebChart{};
  overlay = OverlayPictureCache{};
  std::vector<std::string> args;
  if (!argumentsFromParameters(parameters, args)) return 1;
  const CommandLineResult parsed = parseCommandLine(args);
  if (!parsed.ok) {
    error = inParameterWords(parsed.error);
    return 1;
  }
  if (!haveSettings) {
    error = "no settings given";
    return 1;
  }
  const CommandLine& cl = parsed.commandLine;
  try {
    // One thread: no look-ahead thread computes the moons of coming steps.
    chart.session = openChartSessionWith(cl, settings, false);
  } catch (const FatalError& e) {
    error = inParameterWords(e.message);
    return 1;
  }
  chart.stopAfterStep = cl.stepLimit >= 0 ? cl.stepLimit : -1;
  chart.stars = !cl.noStars;
  chart.starLimit = cl.starLimit;
  return 0;
}

EMSCRIPTEN_KEEPALIVE const char* sc_error() { return error.c_str(); }

// A key typed on the page: Enter 13, Backspace 8, Escape 27, a printable
// character its code, a key with no character (Tab, cursor and function
// keys) 256 (base/key_codes.h). It waits in the window's keyboard buffer of
// kTypedKeysHeld keys and is dropped while that is full; 1 when it was
// queued, 0 when not.
EMSCRIPTEN_KEEPALIVE int sc_key(int code) {
  return chart.session && typeKey(chart.session->platform.keyboard, code) ? 1 : 0;
}

// The keys typed and not yet taken by the chart (at most kTypedKeysHeld).
EMSCRIPTEN_KEEPALIVE int sc_keys_waiting() {
  return chart.session ? int(chart.session->platform.keyboard.queue.size()) : 0;
}

// Runs the chart for at most maxSteps steps: kWaitsForInput (0) when it
// waits for a key or a line, kBudgetUsed (1) when the steps are taken and
// it goes on, kStopped (2) after the stop step's key handling or after Q,
// kDelay (3) when the dialogue pauses for sc_delay_ms before going on.
EMSCRIPTEN_KEEPALIVE int sc_run(int maxSteps) {
  if (!chart.session || chart.ended) return kStopped;
  ChartCore& core = chart.session->core;
  RunLimits limits;
  limits.maxSteps = maxSteps > 0 ? maxSteps : 1;
  limits.keysHandledOf = chart.stopAfterStep;
  if (chart.stopAfterStep >= 0 && core.state().clock.stepCount >= chart.stopAfterStep &&
      !core.waitingForKey())
    return kStopped;  // already there
  RunResult result;
  if (chart.realTime.on()) {
    // One step a run, each landing on the system clock.
    for (int i = 0; i < limits.maxSteps; ++i) {
      chart.realTime.beforeRun(core, systemClockJulianDay());
      RunLimits one = limits;
      one.maxSteps = 1;
      result = core.run(one);
      if (result.stop != RunStop::StepsTaken && result.stop != RunStop::StatusLine) break;
    }
  } else {
    result = core.run(limits);
  }
  switch (result.stop) {
    case RunStop::NeedKey:
      return kWaitsForInput;
    case RunStop::Delay:
      chart.delaySeconds = result.delaySeconds;
      return kDelay;
    case RunStop::KeysHandled:
      return kStopped;
    case RunStop::Quit:
      chart.ended = true;
      return kStopped;
    case RunStop::StatusLine:
    case RunStop::StepsTaken:
    default:
      return kBudgetUsed;
  }
}

// Stops the chart again after the key handling of this step (-1: no stop).
EMSCRIPTEN_KEEPALIVE void sc_stop_at(double step) { chart.stopAfterStep = step; }

EMSCRIPTEN_KEEPALIVE double sc_delay_ms() { return chart.delaySeconds * 1000; }

// Steps taken since the start (the step count of the status line).
EMSCRIPTEN_KEEPALIVE double sc_steps_taken() {
  return chart.session ? chart.session->state.clock.stepCount : 0;
}

// Whether the chart has been drawn at least once (a first step taken).
EMSCRIPTEN_KEEPALIVE int sc_chart_shown() {
  return chart.session && chart.session->core.chartShown() ? 1 : 0;
}

// The screen: 640 x 480 colour indices 0..15, row major; and its revision,
// which changes whenever a pixel may have.
EMSCRIPTEN_KEEPALIVE const uint8_t* sc_screen() {
  static const Screen blank{};
  return chart.session ? chart.session->platform.screen.pixels.data() : blank.pixels.data();
}
EMSCRIPTEN_KEEPALIVE double sc_revision() {
  return chart.session ? static_cast<double>(chart.session->platform.screen.revision) : -1;
}

// The screen's rows that differ from the screen as the last call saw it
// (every row with all 1): their count, then their numbers, top to bottom;
// their 640 colour indices each, one row after another, at
// sc_screen_changed_pixels. So the page's worker sends only those rows.
EMSCRIPTEN_KEEPALIVE const int* sc_screen_changed_rows(int all) {
  const uint8_t* pixels = sc_screen();
  changedRowPixels.resize(shownScreen.size());
  int count = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    const uint8_t* row = pixels + size_t(y) * kScreenWidth;
    uint8_t* shown = shownScreen.data() + size_t(y) * kScreenWidth;
    if (all == 0 && sameBytes(row, shown, kScreenWidth)) continue;
    copyBytes(shown, row, kScreenWidth);
    copyBytes(changedRowPixels.data() + size_t(count) * kScreenWidth, row, kScreenWidth);
    changedRows[size_t(1 + count++)] = y;
  }
  changedRows[0] = count;
  return changedRows.data();
}
EMSCRIPTEN_KEEPALIVE const uint8_t* sc_screen_changed_pixels() { return changedRowPixels.data(); }

// The 16 colours as 0xRRGGBB.
EMSCRIPTEN_KEEPALIVE const uint32_t* sc_palette() { return kPalette; }

// The 30 text rows, trailing blanks removed, each ended by a line feed.
EMSCRIPTEN_KEEPALIVE const char* sc_screen_text() {
  text = chart.session ? screenText(chart.session->platform.screen) : std::string();
  return text.c_str();
}

// Draws the overlay for the chart as it is now, 640*zoom x 480*zoom pixels
// (alpha 255 where it draws, 0 elsewhere), with its labels unless labels is
// 0 and the page's pace in steps per second (0 unpaced; -1 none, as the
// headless runner has). 1 when the picture (sc_overlay_pixels) changed, 0
// when it shows the same as before.
EMSCRIPTEN_KEEPALIVE int sc_overlay(int zoom, int labels, double stepsPerSecond) {
  if (!chart.session || zoom < 1 || zoom > 16) return 0;
  OverlayView view;
  view.labels = labels != 0;
  view.helpCard = helpCard;
  view.night = night;
  view.labelSize = labelSize;
  view.stars = chart.stars;
  view.starLimit = chart.starLimit;
  view.realTime = chart.realTime.on();
  view.stepsPerSecond = stepsPerSecond;
  return overlay.update(overlayScene(chart.session->core, view), zoom) ? 1 : 0;
}

// The field stars on the overlay off (0) and on (1), as the settings'
// checkbox sets them; the next sc_overlay draws it so.
EMSCRIPTEN_KEEPALIVE void sc_set_stars(int on) { chart.stars = on != 0; }

EMSCRIPTEN_KEEPALIVE const uint8_t* sc_overlay_pixels() { return overlay.picture().rgba.data(); }

// The rectangles of the overlay's picture that the last change may have
// changed, so that the page copies only them: their count, then x, y,
// width, height of each in the picture's pixels (count 0 when nothing is
// known to have changed). Rows of changes a few rows apart whose columns
// meet (or nearly) share a rectangle; at most kOverlayBoxes, the last
// taking all that is left.
EMSCRIPTEN_KEEPALIVE const int* sc_overlay_changed() {
  constexpr int kJoinRows = 4;      // rows between two changes of one rectangle, at most
  constexpr int kJoinColumns = 16;  // columns between them, at most
  int* boxes = overlayBoxes;
  struct Box {
    int x0, x1, y0, y1;  // inclusive
  };
  Box shown[kOverlayBoxes];
  int count = 0;
  const std::vector<RowSpan>& spans = overlay.changedSpans();
  const int width = overlay.picture().width;
  for (int y = 0; y < int(spans.size()); ++y) {
    const int from = std::max(spans[size_t(y)].first, 0);
    const int to = std::min(spans[size_t(y)].last, width - 1);
    if (from > to) continue;
    Box* last = count > 0 ? &shown[count - 1] : nullptr;
    const bool joins = last && (count == kOverlayBoxes ||
                                (y - last->y1 <= kJoinRows && from <= last->x1 + kJoinColumns &&
                                 to >= last->x0 - kJoinColumns));
    if (joins) {
      last->x0 = std::min(last->x0, from);
      last->x1 = std::max(last->x1, to);
      last->y1 = y;
    } else {
      shown[count++] = Box{from, to, y, y};
    }
  }
  boxes[0] = count;
  for (int i = 0; i < count; ++i) {
    boxes[1 + 4 * i] = shown[i].x0;
    boxes[2 + 4 * i] = shown[i].y0;
    boxes[3 + 4 * i] = shown[i].x1 - shown[i].x0 + 1;
    boxes[4 + 4 * i] = shown[i].y1 - shown[i].y0 + 1;
  }
  return boxes;
}

// The overlay's pixels in the rectangles sc_overlay_changed gave last, one
// rectangle after another, each row by row (RGBA, width * 4 bytes a row):
// so that the page's worker copies them in one piece.
EMSCRIPTEN_KEEPALIVE const uint8_t* sc_overlay_changed_pixels() {
  const RgbaImage& picture = overlay.picture();
  size_t size = 0;
  for (int i = 0; i < overlayBoxes[0]; ++i)
    size += size_t(overlayBoxes[3 + 4 * i]) * size_t(overlayBoxes[4 + 4 * i]) * 4;
  overlayBoxPixels.resize(size);
  uint8_t* to = overlayBoxPixels.data();
  for (int i = 0; i < overlayBoxes[0]; ++i) {
    const int x = overlayBoxes[1 + 4 * i], y = overlayBoxes[2 + 4 * i];
    const size_t rowBytes = size_t(overlayBoxes[3 + 4 * i]) * 4;
    for (int r = 0; r < overlayBoxes[4 + 4 * i]; ++r, to += rowBytes)
      copyBytes(to, picture.rgba.data() + (size_t(y + r) * size_t(picture.width) + size_t(x)) * 4,
                rowBytes);
  }
  return overlayBoxPixels.data();
}

// What the program waits for, so that the page can offer its answers by
// touch: 0 nothing (the chart runs), 1 the dialogue's first question (D, J
// or Q), 2 the date line, 3 the UT line, 4 the Julian day line, 5 the time
// increment line, 6 the south-up question (Y or another key), 7 the pause,
// 8 the eyepiece menu, 9 the program has ended.
EMSCRIPTEN_KEEPALIVE int sc_awaits() {
  if (!chart.session || chart.ended) return 9;
  const ChartCore& core = chart.session->core;
  if (core.ended()) return 9;
  if (!core.chartShown()) return 1 + static_cast<int>(core.dialogue().stage());
  if (core.paused()) return 7;
  if (core.inEyepieceMenu()) return 8;
  return 0;
}

// The chart's time step, seconds of sky per step (negative backwards).
EMSCRIPTEN_KEEPALIVE double sc_step_seconds() {
  return chart.session ? chart.session->state.clock.step * kSecondsPerCentury : 0;
}

// Real time from the chart's present instant on (its offset from the
// system clock kept; none when it started at now): each step lands on the
// clock. stepSeconds: one step's share of a second at the page's pace, the
// step that F, S and B leave real time with. 0 when the chart is not shown.
EMSCRIPTEN_KEEPALIVE int sc_real_time(double stepSeconds) {
  if (!chart.session || !chart.session->core.chartShown()) return 0;
  chart.realTime.begin(chart.session->core, systemClockJulianDay(), stepSeconds);
  return 1;
}

// Whether the chart follows the system clock (F, S, B and ESC leave it).
EMSCRIPTEN_KEEPALIVE int sc_real_time_on() { return chart.realTime.on() ? 1 : 0; }

// Tonight's evening at a site (latitude and longitude in degrees, north and
// east positive, height in metres) at nowJd (Julian day, UT): the Julian day
// at which the Sun's centre sinks through altitude degrees, the coming one
// or the one that began the night under way; NaN when there is none.
EMSCRIPTEN_KEEPALIVE double sc_evening(double latitude, double longitude, double height,
                                       double nowJd, double altitude) {
  EphemerisCache cache;
  return eveningAt(nowJd, altitude, ObserverSite{latitude, longitude, height}, &cache);
}

// The night mode on (1) or off (0), as the window's F5: the overlay in
// shades of red; gives the screen's 16 colours as shown then (0xRRGGBB).
EMSCRIPTEN_KEEPALIVE const uint32_t* sc_night(int on) {
  night = on != 0;
  return shownPalette(night);
}

// The labels' size, 1 to 3 times the usual font pixel (the window's F6).
EMSCRIPTEN_KEEPALIVE void sc_label_size(int size) { labelSize = std::clamp(size, 1, 3); }

// Switches the chart to the other model at the instant shown, as the
// window's F3: 1 when it now computes with TASS 1.7, 0 with the built-in
// elements, -1 when there is no chart.
EMSCRIPTEN_KEEPALIVE int sc_switch_model() {
  if (!chart.session) return -1;
  ChartCore& core = chart.session->core;
  const ModelChoice next = otherModel(core.state().model);
  core.switchModel(next);
  return next == ModelChoice::Tass ? 1 : 0;
}

// Whether the realtime parameter asked the chart to follow the clock.
EMSCRIPTEN_KEEPALIVE int sc_real_time_asked() { return realTimeAsked ? 1 : 0; }

// The help card of the keys on the overlay (1) or not (0).
EMSCRIPTEN_KEEPALIVE void sc_help_card(int on) { helpCard = on != 0; }

}  // extern "C"
