// SPDX-License-Identifier: GPL-3.0-or-later
// What the overlay shows, as plain values: the moons as the chart has them
// (where each marker is drawn, or why it is not), the orientation, and the
// front end's state. Positions are emulated-screen pixels: x 0..639 left to
// right, y 0..479 top to bottom, as the markers use them.
#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace saturnchart {

constexpr int kSceneMoons = 9;  // Mimas .. Phoebe, in the program's moon order

enum class MoonPlace {
  Shown,     // its marker is drawn in the field box
  Outside,   // outside the field box
  Behind,    // behind Saturn's globe as seen from the Earth (occulted)
  InShadow,  // in Saturn's shadow (eclipsed)
};

struct SceneMoon {
  std::string name;  // "Titan"
  uint32_t rgb = 0;  // its marker colour, 0xRRGGBB
  MoonPlace place = MoonPlace::Outside;
  int markerX = 0, markerY = 0;  // Shown: the marker's pixel
  // Where the moon is on the chart, emulated pixels, not rounded; may lie far
  // off the screen.
  double x = 0, y = 0;
  double distanceArcsec = 0;  // from Saturn's centre, true arc seconds
  // Offsets from Saturn's centre, true arc seconds: west and north on the
  // sky (whatever the chart's orientation).
  double westArcsec = 0, northArcsec = 0;
  double magnitude = 0;      // V, as the legend gives it
  bool shadowShown = false;  // its shadow's marker is drawn on the globe
  int shadowX = 0, shadowY = 0;
};

// A field star where the chart has it.
struct SceneStar {
  double x = 0, y = 0;  // emulated pixels, not rounded
  double v = 0;         // V magnitude
};

// A rectangle of emulated pixels, edges included.
struct ScreenRect {
  int left = 0, top = 0, right = -1, bottom = -1;
  bool empty() const { return right < left || bottom < top; }
};

struct OverlayScene {
  // False while the start dialogue has the screen: there is no chart to label.
  bool chartShown = false;
  std::array<SceneMoon, kSceneMoons> moons;
  double centreX = 416, centreY = 240;  // Saturn's centre, emulated pixels
  ScreenRect field{191, 80, 639, 400};  // the field box
  ScreenRect saturnFigure;              // bounds of globe and rings, emulated pixels
  bool southUp = false;
  bool mirrored = false;    // east-west, as a star diagonal shows it
  double stepSeconds = 60;  // sky time per step, seconds; negative: backwards
  // With an observer's site: the altitudes of Saturn's and the Sun's centres
  // above its horizon at the chart's instant, degrees, no refraction.
  bool altitudesShown = false;
  double saturnAltitudeDeg = 0, sunAltitudeDeg = 0;
  // Where the zenith lies from Saturn on the sky (with altitudes): the
  // parallactic angle, degrees from north through east.
  double zenithAngleDeg = 0;
  std::string modelName;  // which model placed the moons: "built-in model", "TASS 1.7"
  // The chart's instant in the local time of a zone ("Fri 25 Dec 21:30
  // AEDT"); empty without a zone.
  std::string localTime;
  // The field stars inside the field box (and inside the eyepiece view's
  // true field while that is shown), brightest first.
  std::vector<SceneStar> stars;
  // Set by the front end:
  bool starsShown = true;                                      // --no-stars, F4
  double starLimit = std::numeric_limits<double>::infinity();  // --star-limit: none fainter
  double stepsPerSecond = 0;          // its pace; 0 when unpaced or when it has none
  bool paused = false;                // the chart waits for the key that ends its pause
  bool realTime = false;              // the chart's instant follows the system clock
  bool labels = true;                 // false: labels, arrows and state texts are off
  std::string message;                // a short note for a few seconds ("Saved ...")
  std::string keyHint;                // the front end's own keys in a word ("F1 help")
  std::vector<std::string> helpCard;  // lines of the help card; empty: no card
  bool night = false;                 // every colour a shade of red (night_colours.h)
  int labelSize = 1;                  // the labels' font pixel, 1 to 3 times the usual
};

}  // namespace saturnchart
