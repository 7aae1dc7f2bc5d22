// SPDX-License-Identifier: GPL-3.0-or-later
#include "identify/plate_match.h"

#include "base/angle_units.h"

#include <algorithm>
#include <cmath>

namespace saturnchart {

namespace {

using Complex = std::complex<double>;
constexpr double kDegPerRad = 180.0 / kPiFull;
constexpr int kSeedSources = 25;       // the brightest sources tried as seeds
constexpr size_t kSeedObjects = 40;    // and the brightest objects they are tried as
constexpr double kSaturnWeight = 2.0;  // Saturn's centre in the fit, as so many matches
constexpr double kMinScale = 0.02, kMaxScale = 60.0;  // arc seconds a pixel

struct Trial {
  Complex a, b;
  bool mirrored = false;
  std::vector<PlateMatch> matches;
  int missing = 0;  // bright objects where nothing was found
  // The tolerance grows by this much a pixel from Saturn: for a trial from
  // one source, its centroid's error carried out by the lever of its
  // distance; after the fit, what the model and the fit leave.
  double leverTolerance = 0.002;
  double leverSum = 0;  // the fit's sum of squared sky offsets from their mean, arcsec^2
  double rms = 0;
  double photometricScatter = 0;
  double zeroPoint = 0;
  bool photometry = false;
  double score() const { return double(matches.size()) - double(missing); }
};

Complex skyOf(const SkyObject& o, bool mirrored) {
  const Complex p(o.westArcsec, o.northArcsec);
  return mirrored ? std::conj(p) : p;
}

double northOf(Complex a, bool mirrored) {
  const Complex north = a * Complex(0, mirrored ? -1 : 1);
  double deg = std::arg(north) * kDegPerRad - 90.0;
  while (deg < 0) deg += 360;
  while (deg >= 360) deg -= 360;
  return deg;
}

double angleApart(double a, double b) {
  double d = std::fabs(a - b);
  while (d >= 360) d -= 360;
  return std::min(d, 360 - d);
}

struct Context {
  const PhotoDetection& detection;
  const PredictedSky& sky;
  std::vector<int> objects;  // candidates, brightest first
  std::vector<Complex> q;    // image offsets of the sources
};

// Matches each expected object, brightest first, to the nearest free
// source within the tolerance; counts the bright ones with no source.
void evaluate(const Context& c, Trial& t, double baseTolerance) {
  t.matches.clear();
  t.missing = 0;
  const SaturnBlob& s = c.detection.saturn;
  std::vector<char> used(c.q.size(), 0);
  std::vector<int> unmatched;
  for (int o : c.objects) {
    const Complex predicted = t.a * skyOf(c.sky.objects[size_t(o)], t.mirrored) + t.b;
    const double x = s.x + predicted.real(), y = s.y - predicted.imag();
    if (x < -1 || y < -1 || x > c.detection.width || y > c.detection.height) continue;
    if (c.detection.inGlare(x, y)) continue;
    const double tolerance = baseTolerance + t.leverTolerance * std::abs(predicted);
    int best = -1;
    double bestDistance = tolerance;
    for (size_t i = 0; i < c.q.size(); ++i) {
      if (used[i]) continue;
      const double d = std::abs(c.q[i] - predicted);
      if (d <= bestDistance) {
        bestDistance = d;
        best = int(i);
      }
    }
    if (best < 0) {
      // Lost in the halo is no sign against the solution.
      if (!c.detection.inHalo(x, y)) unmatched.push_back(o);
      continue;
    }
    used[size_t(best)] = 1;
    t.matches.push_back({best, o, bestDistance});
  }
  // Photometry: the zero point v + 2.5 log10(flux) of the matches (the
  // median), and the objects that would be among the bright sources yet
  // were not found.
  std::vector<double> zero;
  for (const PlateMatch& m : t.matches) {
    const PointSource& src = c.detection.sources[size_t(m.source)];
    if (src.flux > 0 && !src.saturated)
      zero.push_back(c.sky.objects[size_t(m.object)].v + 2.5 * std::log10(src.flux));
  }
  t.photometry = !zero.empty();
  t.photometricScatter = 0;
  if (!t.photometry) {
    // Only clipped sources: an object brighter than every match ought to
    // have been found.
    double brightestMatched = 1e300;
    for (const PlateMatch& m : t.matches)
      brightestMatched = std::min(brightestMatched, c.sky.objects[size_t(m.object)].v);
    for (int o : unmatched)
      if (c.sky.objects[size_t(o)].v < brightestMatched) ++t.missing;
  }
  if (t.photometry) {
    std::vector<double> sorted = zero;
    std::sort(sorted.begin(), sorted.end());
    t.zeroPoint = sorted[sorted.size() / 2];
    for (double z : zero) t.photometricScatter += std::fabs(z - t.zeroPoint);
    t.photometricScatter /= double(zero.size());
    // The faintest flux the detection gives with confidence.
    double faintest = 1e300;
    for (const PointSource& src : c.detection.sources) faintest = std::min(faintest, src.flux);
    for (int o : unmatched) {
      const double expected = std::pow(10.0, (t.zeroPoint - c.sky.objects[size_t(o)].v) / 2.5);
      if (expected > 10.0 * faintest) ++t.missing;
    }
  }
  double sum = 0;
  for (const PlateMatch& m : t.matches) sum += m.residualPx * m.residualPx;
  t.rms = t.matches.empty() ? 0 : std::sqrt(sum / double(t.matches.size()));
}

// Least squares of q = a P + b over the matches and Saturn's centre (P = 0,
// q = 0, weighted as kSaturnWeight matches).
void refine(const Context& c, Trial& t) {
  double weight = kSaturnWeight;
  Complex meanP(0, 0), meanQ(0, 0);
  for (const PlateMatch& m : t.matches) {
    meanP += skyOf(c.sky.objects[size_t(m.object)], t.mirrored);
    meanQ += c.q[size_t(m.source)];
    weight += 1;
  }
  meanP /= weight;
  meanQ /= weight;
  Complex numerator = kSaturnWeight * (-meanQ) * std::conj(-meanP);
  double denominator = kSaturnWeight * std::norm(meanP);
  for (const PlateMatch& m : t.matches) {
    const Complex dp = skyOf(c.sky.objects[size_t(m.object)], t.mirrored) - meanP;
    const Complex dq = c.q[size_t(m.source)] - meanQ;
    numerator += dq * std::conj(dp);
    denominator += std::norm(dp);
  }
  if (denominator <= 0) return;
  t.leverSum = denominator;
  t.a = numerator / denominator;
  t.b = meanQ - t.a * meanP;
}

bool sameArrangement(const Trial& x, const Trial& y) {
  if (x.matches.size() != y.matches.size()) return false;
  for (const PlateMatch& m : x.matches) {
    bool found = false;
    for (const PlateMatch& n : y.matches)
      if (n.source == m.source && n.object == m.object) found = true;
    if (!found) return false;
  }
  return true;
}

bool sameTransform(const Trial& x, const Trial& y) {
  return x.mirrored == y.mirrored && std::abs(x.a - y.a) < 0.005 * std::abs(x.a) &&
         std::abs(x.b - y.b) < 1.0;
}

}  // namespace

void PlateSolution::pixelOf(double westArcsec, double northArcsec, double cx, double cy, double& x,
                            double& y) const {
  const Complex p(westArcsec, northArcsec);
  const Complex q = a * (mirrored ? std::conj(p) : p) + b;
  x = cx + q.real();
  y = cy - q.imag();
}

PlateSolution solvePlate(const PhotoDetection& detection, const PredictedSky& sky,
                         const PlateHints& hints) {
  PlateSolution solution;
  Context c{detection, sky, {}, {}};
  for (int i = 0; i < int(sky.objects.size()); ++i)
    if (sky.objects[size_t(i)].hidden == ModelHidden::None) c.objects.push_back(i);
  std::sort(c.objects.begin(), c.objects.end(),
            [&](int x, int y) { return sky.objects[size_t(x)].v < sky.objects[size_t(y)].v; });
  const SaturnBlob& s = detection.saturn;
  for (const PointSource& src : detection.sources) c.q.emplace_back(src.x - s.x, s.y - src.y);

  std::vector<Trial> trials;
  const int seeds = std::min<int>(kSeedSources, int(c.q.size()));
  for (int mirror = 0; mirror < 2; ++mirror)
    for (int i = 0; i < seeds; ++i) {
      if (std::abs(c.q[size_t(i)]) < 2.0) continue;
      for (size_t n = 0; n < c.objects.size() && n < kSeedObjects; ++n) {
        const int o = c.objects[n];
        const Complex p = skyOf(sky.objects[size_t(o)], mirror != 0);
        if (std::abs(p) < 0.5) continue;
        Trial t;
        t.mirrored = mirror != 0;
        t.a = c.q[size_t(i)] / p;
        t.b = 0;
        const double scale = 1.0 / std::abs(t.a);
        if (scale < kMinScale || scale > kMaxScale) continue;
        if (hints.scaleArcsecPerPx > 0 && std::fabs(scale / hints.scaleArcsecPerPx - 1) > 0.05)
          continue;
        if (hints.northGiven && angleApart(northOf(t.a, t.mirrored), hints.northDeg) > 5.0)
          continue;
        t.leverTolerance = 0.002 + 1.0 / std::abs(c.q[size_t(i)]);
        evaluate(c, t, 3.0);
        t.leverTolerance = 0.002;
        if (t.matches.size() < 2) continue;
        for (int pass = 0; pass < 3; ++pass) {
          refine(c, t);
          evaluate(c, t, 2.5);
        }
        refine(c, t);
        evaluate(c, t, 2.5);
        if (t.matches.size() < 2) continue;
        bool known = false;
        for (const Trial& u : trials)
          if (sameTransform(u, t) && sameArrangement(u, t)) known = true;
        if (!known) trials.push_back(t);
      }
    }
  if (trials.empty()) {
    solution.why = detection.sources.size() < 2
                       ? "too few objects"
                       : "no consistent solution: no two of the sources lie as the moons do at "
                         "any scale and orientation";
    return solution;
  }
  auto better = [](const Trial& x, const Trial& y) {
    if (x.score() != y.score()) return x.score() > y.score();
    if (std::fabs(x.photometricScatter - y.photometricScatter) > 0.3)
      return x.photometricScatter < y.photometricScatter;
    return x.rms < y.rms;
  };
  std::sort(trials.begin(), trials.end(), better);
  const Trial& best = trials.front();
  const Trial* otherOrientation = nullptr;
  for (size_t i = 1; i < trials.size(); ++i) {
    const Trial& other = trials[i];
    if (other.score() < best.score()) break;
    // Clearly worse in brightness or in place: not a rival.
    if (std::fabs(other.photometricScatter - best.photometricScatter) > 0.3) continue;
    if (other.rms > std::max(1.5 * best.rms, best.rms + 0.3)) continue;
    if (!sameArrangement(best, other)) {
      solution.why =
          "no consistent solution: the sources fit the moons in more than one way equally well";
      return solution;
    }
    // The same names with another orientation: the moons nearly on one
    // line through Saturn let a mirrored picture turn into an unmirrored one.
    if (other.mirrored != best.mirrored && !otherOrientation) otherOrientation = &other;
  }
  if (otherOrientation) {
    solution.orientationCertain = false;
    solution.otherNorthDeg = northOf(otherOrientation->a, otherOrientation->mirrored);
  }
  solution.found = true;
  solution.a = best.a;
  solution.b = best.b;
  solution.mirrored = best.mirrored;
  solution.scaleArcsecPerPx = 1.0 / std::abs(best.a);
  solution.northDeg = northOf(best.a, best.mirrored);
  solution.rmsPx = best.rms;
  // The fit's standard errors: a centroid's error (the RMS residual, at
  // least 0.2 pixel) over the lever of the matches; the same relative
  // error in the scale as in radians of the turn.
  const double relative =
      std::max(best.rms, 0.2) / (std::abs(best.a) * std::sqrt(std::max(best.leverSum, 1e-12)));
  solution.scaleErrorArcsecPerPx = solution.scaleArcsecPerPx * relative;
  solution.northErrorDeg = relative * kDegPerRad;
  solution.matches = best.matches;
  solution.zeroPoint = best.zeroPoint;
  solution.photometry = best.photometry;
  return solution;
}

}  // namespace saturnchart
