// The one process-wide state of the program: clock, date, view, geometry,
// moons, markers, tables and settings, plus the platform it draws on.
#pragma once
#include <cstdint>
#include <string>

#include "app/constants.h"
#include "app/model_choice.h"
#include "calendar/calendar.h"
#include "ephemeris/erfa_planets.h"
#include "ephemeris/planet_positions.h"
#include "ephemeris/saturn_geometry.h"
#include "moons/orbit_elements.h"
#include "moons/projection.h"
#include "moons/time_args.h"
#include "platform/platform.h"

struct MoonLookahead;  // app/moon_lookahead.h

struct SimClock {
  double t = 0;          // Julian centuries from JD 2451545.0
  double step = 0;       // Julian centuries per step, may be negative or 0
  double lastFullT = 0;  // t when the last full step was chosen
  double stepCount = 0;  // steps since program start, never reset
};

struct ViewSettings {
  double scale = kInitialScale;  // pixels per arc second at unit distance
  double centreX = 416;          // pixel x of Saturn's centre
  double centreY = 240;          // pixel y of Saturn's centre
  double verticalFactor = 1;     // factor on every vertical offset
  int16_t southUp = 0;
  int16_t trails = 0;
  int16_t grid = 0;
  // 1: the chart as a star diagonal shows it, every offset mirrored left-right
  // about Saturn's centre (after the south-up turn). Set from the command line.
  int16_t mirror = 0;
};

struct FieldBox {
  int16_t left = 191, right = 639, top = 80, bottom = 400;  // inclusive pixel edges
  int16_t tickX[9] = {216, 266, 316, 366, 416, 466, 516, 566, 616};
  int16_t tickY[7] = {90, 140, 190, 240, 290, 340, 390};
};

struct PixelPosition {
  int16_t x = 0, y = 0;
};

// Marker memory of one moon: pixels drawn and the colours saved under them.
struct MoonMarkers {
  PixelPosition moonPrev, moonCur, shadowPrev, shadowCur;
  int16_t underMoon = 0;
  int16_t underShadow = 0;
  int16_t shadowColour = 0;
};

struct MarkerState {
  MoonMarkers moon[kMoonCount];
};

struct MoonTable {
  const char* name[kMoonCount];  // 9 characters, blank padded
  double magnitude[kMoonCount];  // at 1 AU from Sun and Earth
  int16_t colour[kMoonCount];    // palette index
};

constexpr int kMaxEyepieces = 20;

struct EyepieceList {
  int16_t count = 0;
  std::string label[kMaxEyepieces];
  double apparentField[kMaxEyepieces] = {};  // degrees
  double focalLength[kMaxEyepieces] = {};    // mm
  double telescopeFocalLength = 0;           // mm, 0 < f <= 10000 after loading
};

struct ProgramState {
  SimClock clock;
  CivilDate date;        // of the current time
  double julianDay = 0;  // of the current time
  ViewSettings view;
  FieldBox box;
  PlanetPositions planets;
  SaturnState saturn;
  MoonTimeArgs timeArgs;
  MoonState moons[kMoonCount];
  RingPlaneOfDate ringPlane;
  MarkerState markers;
  MoonTable moonTable;
  EyepieceList eyepieces;
  double ringChordStep = 0;  // set by prepareRings, arc seconds at unit distance
  ModelChoice model = ModelChoice::Spec;
  bool timeIsTT = false;          // SimClock.t counts TT, not UT (accurate model only)
  EphemerisCache ephemerisCache;  // accurate model: Earth and Saturn nodes
  Platform* platform = nullptr;
  // When set, the light steps take their moons from this worker where it
  // has computed them already (the same numbers); owned by the caller.
  MoonLookahead* lookahead = nullptr;
};

// Start-up: constants and built-in tables into a fresh state (no files read).
void initProgramState(ProgramState& state, Platform& platform);
