// SPDX-License-Identifier: GPL-3.0-or-later
#include "overlay/scene_stars.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/julian_day.h"
#include "ephemeris/delta_t.h"
#include "stars/star_field.h"

namespace saturnchart {

namespace {

// Saturn's ephemeris (DE405, else ERFA's eraPlan94) holds from 1000 to 3000.
constexpr double kFirstJulianDay = 2086302.5;
constexpr double kLastJulianDay = 2816787.5;
constexpr double kMaxFieldArcsec = 3 * 3600;  // a wider box shows stars out to 3 degrees

// The stars within radiusArcsec of Saturn at a full step.
struct FieldLookup {
  bool valid = false;
  double jdTT = 0;
  double radiusArcsec = 0;
  std::vector<FieldStar> stars;
  EphemerisCache cache;
};

}  // namespace

void addSceneStars(const ProgramState& state, OverlayScene& scene) {
  const ViewSettings& view = state.view;
  const double distance = state.saturn.distance;
  const double jd = julianDayOfT(state.clock.lastFullT);
  if (!(view.scale > 0) || !(distance > 0) || !(jd >= kFirstJulianDay && jd <= kLastJulianDay))
    return;
  // TT of the full step's instant, worked out again only when that moves.
  thread_local double lastJd = std::nan(""), lastJdTT = 0;
  if (!state.timeIsTT && !(jd == lastJd)) {
    lastJd = jd;
    lastJdTT = utToTT(jd);
  }
  const double jdTT = state.timeIsTT ? jd : lastJdTT;
  // Pixels per true arc second, across and up.
  const double perArcsec = view.scale * distance;
  const double perArcsecUp = perArcsec * view.verticalFactor;
  const FieldBox& box = state.box;
  double reachArcsec = 0;  // to the box's farthest corner
  for (double x : {double(box.left), double(box.right)})
    for (double y : {double(box.top), double(box.bottom)})
      reachArcsec = std::max(reachArcsec, std::hypot((x - view.centreX) / perArcsec,
                                                     (y - view.centreY) / perArcsecUp));
  const bool eyepiece = state.eyepieceFieldArcsec > 0 && view.scale == state.eyepieceScale;
  if (eyepiece) reachArcsec = std::min(reachArcsec, state.eyepieceFieldArcsec / 2);
  reachArcsec = std::min(reachArcsec, kMaxFieldArcsec);

  thread_local FieldLookup lookup;
  if (!lookup.valid || lookup.jdTT != jdTT || lookup.radiusArcsec < reachArcsec) {
    lookup.stars = fieldStars(jdTT, reachArcsec, kNoMagnitudeLimit, &lookup.cache);
    // Brightest first once here: the scene's stars keep this order.
    std::stable_sort(lookup.stars.begin(), lookup.stars.end(),
                     [](const FieldStar& a, const FieldStar& b) { return a.v < b.v; });
    lookup.jdTT = jdTT;
    lookup.radiusArcsec = reachArcsec;
    lookup.valid = true;
  }
  const double turn = view.southUp != 0 ? -1 : 1;
  for (const FieldStar& s : lookup.stars) {
    if (s.separation > reachArcsec) continue;
    // As a moon's offsets: west to the right unless mirrored, north up.
    const double west = s.west * turn, north = s.north * turn;
    const double x = view.centreX + (view.mirror != 0 ? -west : west) * perArcsec;
    const double y = view.centreY - north * perArcsecUp;
    if (!(x > box.left && x < box.right && y > box.top && y < box.bottom)) continue;
    scene.stars.push_back(SceneStar{x, y, s.v});
  }
}

}  // namespace saturnchart
