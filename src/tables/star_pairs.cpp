// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/star_pairs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

#include "base/angle_units.h"
#include "base/constants.h"
#include "ephemeris/delta_t.h"
#include "moons/motion_bounds.h"
#include "stars/star_field.h"
#include "tables/almanac_search.h"

namespace saturnchart {

namespace {

// Finds the instants at which a chosen moon passes closest to a field star. SkyAt turns one
// instant of the span engine into a Sky: the moons' offsets from Saturn and the stars around it.
// findStarPairs samples such skies over the span, looks for a star whose separation from a moon is
// least in the middle one of three neighbouring samples, and halves the time between the outer two
// down to a whole second. This infinity stands for the separation from a star that was not
// fetched, so it loses every comparison with a real one.
constexpr double kFar = std::numeric_limits<double>::infinity();
// Saturn's greatest apparent motion among the stars, true arc s per second
// (some 0.12 degrees a day, 0.005 arc s a second, near conjunction with the
// Sun), with room.
constexpr double kSaturnDrift = 0.006;
// Stars are fetched this far beyond a moon's own distance from Saturn,
// true arc s: more than any separation sought plus the drift of a step.
constexpr double kFieldRoom = 60;

struct Sky {
  double jd = 0;
  double distance = 0;  // Saturn's, AU
  double west[kMoonCount] = {}, north[kMoonCount] = {};
  bool hidden[kMoonCount] = {};
  std::vector<FieldStar> stars;
};

// Stars without a Hipparcos number all carry hip 0, so the catalogue place has to tell them apart.
bool sameStar(const FieldStar& a, const FieldStar& b) {
  return a.hip == b.hip && a.raJ2000 == b.raJ2000 && a.decJ2000 == b.decJ2000;
}

class SkyAt {
 public:
  SkyAt(SpanEngine& engine, unsigned moons, double pairArcsec)
      : engine_(engine), moons_(moons), pairArcsec_(pairArcsec) {}

  // The engine holds one instant at a time, so all that later comparisons need is copied into the
  // Sky.
  Sky at(double seconds) {
    Sky sky;
    sky.jd = evaluateSpanInstant(engine_, seconds);
    sky.distance = engine_.sky.saturn.distance;
    double reach = 0;
    for (int k = 0; k < kMoonCount; ++k) {
      const MoonState& m = engine_.sky.moons[k];
      // moonU and moonV are offsets at unit distance; dividing by Saturn's distance gives the
      // apparent ones.
      sky.west[k] = m.moonU / sky.distance;
      sky.north[k] = m.moonV / sky.distance;
      sky.hidden[k] = m.occulted != 0 || m.eclipsed != 0;
      // Only the chosen moons widen the field, though the offsets of all are kept.
      if (moons_ >> k & 1) reach = std::max(reach, std::hypot(sky.west[k], sky.north[k]));
    }
    const double jdTT = sky.jd + deltaTSeconds(sky.jd) / 86400;
    sky.stars = fieldStars(jdTT, reach + pairArcsec_ + kFieldRoom, kNoMagnitudeLimit, &cache_);
    return sky;
  }

 private:
  SpanEngine& engine_;
  unsigned moons_;
  double pairArcsec_;
  EphemerisCache cache_;
};

// The separation of moon k from the star at this instant, kFar when the
// star is not among those fetched.
double separation(const Sky& sky, int k, const FieldStar& star, double* positionAngle = nullptr) {
  for (const FieldStar& s : sky.stars) {
    if (!sameStar(s, star)) continue;
    const double dw = s.west - sky.west[k], dn = s.north - sky.north[k];
    if (positionAngle) {
      // Offsets count west as positive while the angle runs through east, hence -dw: a star due
      // east (dw = -1, dn = 0) gives 90, one due west gives -90 and so 270.
      const double a = std::atan2(-dw, dn) * kDegreesPerRadian;
      *positionAngle = a < 0 ? a + 360 : a;
    }
    return std::hypot(dw, dn);
  }
  return kFar;
}

}  // namespace

std::string starName(const StarPair& pair) {
  char text[64];
  if (pair.hip)
    std::snprintf(text, sizeof text, "HIP %d", pair.hip);
  else
    std::snprintf(text, sizeof text, "star %.4f%+.4f", pair.raJ2000, pair.decJ2000);
  return text;
}

std::vector<StarPair> findStarPairs(SpanEngine& engine, double spanSeconds, unsigned moons,
                                    double pairArcsec,
                                    const std::function<void(double seconds)>& progress) {
  const double h = kAlmanacSampleSeconds;
  SkyAt skyAt(engine, moons, pairArcsec);
  const std::vector<double> times = almanacSampleTimes(engine, spanSeconds);
  std::vector<Sky> skies;
  for (double s : times) {
    skies.push_back(skyAt.at(s));
    // A sample time outside the span is reported as the nearer end.
    if (progress) progress(std::min(std::max(s, 0.0), spanSeconds));
  }

  std::vector<StarPair> pairs;
  // The first and last samples serve only as neighbours, as a minimum needs one on each side.
  for (size_t i = 1; i + 1 < skies.size(); ++i) {
    const Sky &a = skies[i - 1], &b = skies[i], &c = skies[i + 1];
    for (const FieldStar& star : b.stars) {
      for (int k = 0; k < kMoonCount; ++k) {
        if (!(moons >> k & 1)) continue;
        const double da = separation(a, k, star), db = separation(b, k, star),
                     dc = separation(c, k, star);
        // Strict on one side only, so that equal neighbours count once: in 5, 3, 3, 5 the first 3
        // passes and the second fails. A neighbour without the star gives kFar and passes as
        // farther away.
        if (!(db < da && db <= dc)) continue;
        const double reach = (moonSpeedBound(k) / b.distance + kSaturnDrift) * h;
        // reach is the most the separation can shrink in one sample step. With a limit of 5 and a
        // reach of 20, a sample at 25 cannot lead to a pair, while one at 24 is searched.
        if (db - reach >= pairArcsec) continue;
        // Neighbouring steps of the search ask for the same seconds, so each sky is computed once
        // per candidate. A map keeps its references valid as it grows, which "then" below relies
        // on.
        std::map<double, Sky> known;
        auto at = [&](double t) -> const Sky& {
          auto found = known.find(t);
          if (found == known.end()) found = known.emplace(t, skyAt.at(t)).first;
          return found->second;
        };
        double lo = times[i - 1], hi = times[i + 1];
        // lo moves only to seconds where the separation still shrinks, hi only to those where it
        // does not. From 100 to 104, with the least at 103: mid 102 shrinks, so lo = 102; mid 103
        // does not, so hi = 103, and the loop ends.
        while (hi - lo > 1) {  // the first second at which the separation stops shrinking
          const double mid = std::floor((lo + hi) / 2);
          if (separation(at(mid + 1), k, star) < separation(at(mid), k, star))
            lo = mid;
          else
            hi = mid;
        }
        const Sky& then = at(hi);
        StarPair pair;
        pair.arcsec = separation(then, k, star, &pair.positionAngle);
        // The minimum may fall outside the span even when its middle sample is inside. The negated
        // test also drops kFar, and the moon must be in view at this very second, not just at the
        // samples.
        if (hi < 0 || hi > spanSeconds || !(pair.arcsec < pairArcsec) || then.hidden[k]) continue;
        pair.moon = k;
        pair.hip = star.hip;
        pair.v = star.v;
        pair.raJ2000 = star.raJ2000;
        pair.decJ2000 = star.decJ2000;
        pair.seconds = hi;
        pair.jd = then.jd;
        pairs.push_back(pair);
      }
    }
  }
  // Pairs were gathered by sample, star and moon, and a refined instant can move past another's;
  // ties keep the order in which they were found.
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const StarPair& x, const StarPair& y) { return x.seconds < y.seconds; });
  return pairs;
}

}  // namespace saturnchart
