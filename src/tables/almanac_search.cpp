// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/almanac_search.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/angle_units.h"
#include "base/constants.h"
#include "moons/accurate_model.h"
#include "moons/motion_bounds.h"
#include "moons/sky_at_instant.h"

namespace saturnchart {

namespace {

// One instant of the span: the offsets of the nine moons, true arc s.
struct Sample {
  double jd = 0;
  double west[kMoonCount] = {}, north[kMoonCount] = {}, depth[kMoonCount] = {};
  bool hidden[kMoonCount] = {};  // behind the globe or in its shadow
  double radiusArcsec = 0;       // Saturn's equatorial radius, true arc s
  double distance = 0;           // Saturn's, AU
};

Sample sampleAt(SpanEngine& engine, double seconds) {
  Sample s;
  s.jd = evaluateSpanInstant(engine, seconds);
  const SkyAtInstant& sky = engine.sky;
  const double distance = sky.saturn.distance;
  const double radius = engine.settings.model == ModelChoice::Tass ? apparentGlobe(0).equatorial
                                                                   : kSaturnEquatorialSemiDiameter;
  s.radiusArcsec = radius / distance;
  s.distance = distance;
  for (int k = 0; k < kMoonCount; ++k) {
    const MoonState& m = sky.moons[k];
    s.west[k] = m.moonU / distance;
    s.north[k] = m.moonV / distance;
    s.depth[k] = m.depth;
    s.hidden[k] = m.occulted != 0 || m.eclipsed != 0;
  }
  return s;
}

// Instants evaluated while one search narrows down, each once.
class Instants {
 public:
  explicit Instants(SpanEngine& engine) : engine_(engine) {}
  const Sample& at(double seconds) {
    auto found = known_.find(seconds);
    if (found == known_.end()) found = known_.emplace(seconds, sampleAt(engine_, seconds)).first;
    return found->second;
  }
  void forget() { known_.clear(); }

 private:
  SpanEngine& engine_;
  std::map<double, Sample> known_;
};

// The first whole second in (lo, hi] at which holds(s) is false, given that
// it is true at lo and false at hi and turns once between them: halving.
template <class Holds>
double firstFailing(double lo, double hi, Holds holds) {
  while (hi - lo > 1) {
    const double mid = std::floor((lo + hi) / 2);
    if (holds(mid))
      lo = mid;
    else
      hi = mid;
  }
  return hi;
}

double separation(const Sample& s, int i, int j) {
  return std::hypot(s.west[j] - s.west[i], s.north[j] - s.north[i]);
}

// Degrees from north through east (east is -west), 0 to 360.
double positionAngle(const Sample& s, int i, int j) {
  const double a =
      std::atan2(-(s.west[j] - s.west[i]), s.north[j] - s.north[i]) * kDegreesPerRadian;
  return a < 0 ? a + 360 : a;
}

bool chosen(unsigned moons, int k) { return moons >> k & 1; }

}  // namespace

std::vector<double> almanacSampleTimes(const SpanEngine& engine, double spanSeconds) {
  const double h = kAlmanacSampleSeconds;
  std::vector<double> times;
  if (chartCoversTime(engine.t0 - h / kSecondsPerCentury)) times.push_back(-h);
  for (double s = 0; s < spanSeconds; s += h) times.push_back(s);
  times.push_back(spanSeconds);
  if (chartCoversTime(engine.t0 + (spanSeconds + h) / kSecondsPerCentury))
    times.push_back(spanSeconds + h);
  return times;
}

AlmanacPoints findAlmanacPoints(SpanEngine& engine, double spanSeconds, const AlmanacSearch& search,
                                const std::function<void(double seconds)>& progress) {
  AlmanacPoints points;
  Instants instants(engine);
  const double h = kAlmanacSampleSeconds;

  const std::vector<double> times = almanacSampleTimes(engine, spanSeconds);
  std::vector<Sample> samples;
  samples.reserve(times.size());
  for (double s : times) {
    samples.push_back(sampleAt(engine, s));
    if (progress) progress(std::min(std::max(s, 0.0), spanSeconds));
  }
  auto inSpan = [&](double s) { return s >= 0 && s <= spanSeconds; };

  for (size_t i = 1; i + 1 < samples.size(); ++i) {
    const Sample &a = samples[i - 1], &b = samples[i], &c = samples[i + 1];
    const double lo = times[i - 1], hi = times[i + 1];
    for (int k = 0; k < kMoonCount; ++k) {
      if (!chosen(search.moons, k)) continue;
      // Greatest elongations: west largest (western) or least (eastern).
      for (int sense : {1, -1}) {
        if (!search.elongations) break;
        const double ua = sense * a.west[k], ub = sense * b.west[k], uc = sense * c.west[k];
        if (!(ub > ua && ub >= uc)) continue;
        const double s = firstFailing(lo, hi, [&](double t) {
          return sense * instants.at(t + 1).west[k] > sense * instants.at(t).west[k];
        });
        const Sample at = instants.at(s);
        instants.forget();
        if (!inSpan(s)) continue;
        Elongation e;
        e.moon = k;
        e.seconds = s;
        e.jd = at.jd;
        e.east = sense < 0;
        e.arcsec = std::fabs(at.west[k]);
        e.radii = e.arcsec / at.radiusArcsec;
        points.elongations.push_back(e);
      }
      // Conjunctions: the east-west offset passes zero (checked from each
      // sample to the next, so each crossing once).
      if (search.conjunctions && (b.west[k] < 0) != (c.west[k] < 0)) {
        const bool westBefore = !(b.west[k] < 0);
        const double s = firstFailing(
            times[i], hi, [&](double t) { return !(instants.at(t).west[k] < 0) == westBefore; });
        const Sample at = instants.at(s);
        instants.forget();
        if (inSpan(s) && !at.hidden[k]) {
          Conjunction e;
          e.moon = k;
          e.seconds = s;
          e.jd = at.jd;
          e.superior = at.depth[k] < 0;
          e.north = at.north[k] > 0;
          e.arcsec = at.north[k];
          points.conjunctions.push_back(e);
        }
      }
    }
    // Close pairs: a least separation among the samples, sought to the
    // second where it may dip under the limit: within a sampling step of
    // the middle sample the separation (true arc s) shrinks at most by the
    // two moons' greatest speeds (moons/motion_bounds.h) times the step.
    if (!search.pairs) continue;
    for (int p = 0; p < kMoonCount; ++p) {
      if (!chosen(search.moons, p)) continue;
      for (int q = p + 1; q < kMoonCount; ++q) {
        if (!chosen(search.moons, q)) continue;
        const double da = separation(a, p, q), db = separation(b, p, q), dc = separation(c, p, q);
        if (!(db < da && db <= dc)) continue;
        const double reach = (moonSpeedBound(p) + moonSpeedBound(q)) * h / b.distance;
        if (db - reach >= search.pairArcsec) continue;
        const double s = firstFailing(lo, hi, [&](double t) {
          return separation(instants.at(t + 1), p, q) < separation(instants.at(t), p, q);
        });
        const Sample at = instants.at(s);
        const double d = separation(at, p, q);
        instants.forget();
        if (!inSpan(s) || !(d < search.pairArcsec) || at.hidden[p] || at.hidden[q]) continue;
        ClosePair pair;
        pair.first = p;
        pair.second = q;
        pair.seconds = s;
        pair.jd = at.jd;
        pair.arcsec = d;
        pair.positionAngle = positionAngle(at, p, q);
        points.pairs.push_back(pair);
      }
    }
  }
  auto byTime = [](const auto& x, const auto& y) { return x.seconds < y.seconds; };
  std::stable_sort(points.elongations.begin(), points.elongations.end(), byTime);
  std::stable_sort(points.conjunctions.begin(), points.conjunctions.end(), byTime);
  std::stable_sort(points.pairs.begin(), points.pairs.end(), byTime);
  return points;
}

}  // namespace saturnchart
