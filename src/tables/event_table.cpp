// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/event_table.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

#include "base/angle_units.h"
#include "base/constants.h"
#include "base/double_text.h"
#include "base/julian_day.h"
#include "calendar/calendar.h"
#include "calendar/local_time.h"
#include "moons/accurate_model.h"
#include "moons/moon_index.h"
#include "moons/moon_models.h"
#include "moons/motion_bounds.h"
#include "tables/ephemeris_table.h"
#include "tables/event_forms.h"
#include "tables/progress_line.h"
#include "tables/site_visibility.h"
#include "tables/table_lines.h"
#include "tables/table_span.h"
#include "tables/text_form.h"

namespace saturnchart {

namespace {

constexpr const char* kHeader = "start_utc,end_utc,start_jd,end_jd,moon,name,event,partial,model\n";

constexpr double kKmPerArcsec =
    kAuKm / kArcsecPerRadian;  // km at Saturn per arc s at unit distance

// Mimas's mean radius, km.
constexpr double kMimasRadiusKm = 198.2;

// Speed allowance on top of Mimas's pericentre speed: the turning of the
// Earth's and the Sun's directions seen from Saturn, the perspective factor
// of the accurate model and the motion of Mimas's pericentre and node add
// under 0.1 % to the speed at which a moon crosses the outline.
constexpr double kSpeedAllowance = 1.01;

// How far past the span's end an event under way there is followed, seconds:
// longer than any event lasts (Iapetus's longest eclipses and occultations
// take hours, Phoebe's a day at most).
constexpr double kFollowSeconds = 10 * 86400.0;

double square(double x) { return x * x; }

int bitOf(int k, EventKind kind) { return k * kEventKindCount + static_cast<int>(kind); }

uint64_t stateMask(const SpanEngine& engine) {
  uint64_t mask = 0;
  for (int k = 0; k < kMoonCount; ++k)
    for (int e = 0; e < kEventKindCount; ++e)
      if (eventState(engine, k, static_cast<EventKind>(e)))
        mask |= uint64_t(1) << bitOf(k, EventKind(e));
  return mask;
}

double spanTime(const SpanEngine& engine, double seconds) {
  return engine.t0 + seconds / kSecondsPerCentury;
}

double spanJulianDay(const SpanEngine& engine, double seconds) {
  return julianDayOfT(spanTime(engine, seconds));
}

// The states of one instant, and how far each moon stands from the globe's
// outline: the outline measure sqrt((x / a)^2 + (y / b)^2) - 1 of its Earth
// view and Sun view offsets (negative inside), against the fixed ellipse of
// the built-in model or the accurate model's oblate globe seen from the Earth
// and from the Sun. The measures only guide the search; the states decide.
struct Probe {
  uint64_t mask = 0;
  double outside[2 * kMoonCount] = {};  // Earth view of moons 0..8, then Sun view
  // No state can change before this many seconds from the probe: the least
  // time any moon (or shadow) needs to reach the outline from where it
  // stands (moonSpeedBound).
  double quietSeconds = 0;
};

double outlineMeasure(double x, double y, double a, double b) {
  return std::hypot(x / a, y / b) - 1;
}

Probe probe(SpanEngine& engine, double seconds) {
  evaluateSpanInstant(engine, seconds);
  Probe p;
  p.mask = stateMask(engine);
  const SkyAtInstant& sky = engine.sky;
  GlobeOutline earth{kSaturnEquatorialSemiDiameter, kSaturnPolarSemiDiameter}, sun = earth;
  if (engine.settings.model == ModelChoice::Tass) {
    earth = apparentGlobe(sky.saturn.earthLatitude);
    sun = apparentGlobe(sky.saturn.sunLatitude);
  }
  for (int k = 0; k < kMoonCount; ++k) {
    const MoonState& m = sky.moons[k];
    p.outside[k] = outlineMeasure(m.equatorOffset, m.poleOffset, earth.equatorial, earth.polar);
    p.outside[kMoonCount + k] = outlineMeasure(m.sunX, m.sunY, sun.equatorial, sun.polar);
    const double nearest = std::min(distanceToOutlineAtLeast(p.outside[k], earth.polar),
                                    distanceToOutlineAtLeast(p.outside[kMoonCount + k], sun.polar));
    const double quiet = secondsToMove(k, nearest);
    p.quietSeconds = k == 0 ? quiet : std::min(p.quietSeconds, quiet);
  }
  return p;
}

// The first whole second in (lo, hi] at which state `bit` has its value at
// hi, given that it has another at lo and changes once between them.
// Regula falsi on the outline measure (Illinois variant), kept inside the
// bracket that the states give, with a halving whenever the bracket did not
// halve over two probes.
template <class At>
double narrowChange(At& at, int bit, double lo, double hi) {
  const int moon = bit / kEventKindCount;
  const EventKind kind = static_cast<EventKind>(bit % kEventKindCount);
  const int view =
      (kind == EventKind::Occultation || kind == EventKind::Transit) ? moon : kMoonCount + moon;
  const bool startValue = at(lo).mask >> bit & 1;
  double a = lo, b = hi;
  double ga = at(lo).outside[view], gb = at(hi).outside[view];
  int lastReplaced = 0;       // -1: a, +1: b
  double checkpoint = b - a;  // the bracket two probes ago
  int sinceCheckpoint = 0;
  bool halveNext = false;
  while (b - a > 1) {
    double guess = (a + b) / 2;
    if (!halveNext && (ga < 0) != (gb < 0)) guess = a + (b - a) * (ga / (ga - gb));
    const double mid = std::min(std::max(std::floor(guess), a + 1), b - 1);
    const Probe& p = at(mid);
    if ((p.mask >> bit & 1) == startValue) {
      a = mid;
      ga = p.outside[view];
      if (lastReplaced == -1) gb /= 2;
      lastReplaced = -1;
    } else {
      b = mid;
      gb = p.outside[view];
      if (lastReplaced == 1) ga /= 2;
      lastReplaced = 1;
    }
    halveNext = false;
    if (++sinceCheckpoint == 2) {
      halveNext = b - a > checkpoint / 2;
      checkpoint = b - a;
      sinceCheckpoint = 0;
    }
  }
  return b;
}

}  // namespace

const char* eventKindName(EventKind kind) {
  switch (kind) {
    case EventKind::Occultation:
      return "occultation";
    case EventKind::Eclipse:
      return "eclipse";
    case EventKind::Transit:
      return "transit";
    case EventKind::Shadow:
    default:
      return "shadow";
  }
}

void startSpanEngine(SpanEngine& engine, ModelChoice model, double t0) {
  engine = SpanEngine{};
  engine.settings.model = model;
  engine.settings.ringPlane = initRingPlaneOfDate(t0);
  engine.t0 = t0;
}

double evaluateSpanInstant(SpanEngine& engine, double seconds) {
  const double t = spanTime(engine, seconds);
  ++engine.evaluations;
  computeSkyAtInstant(engine.settings, t, engine.sky, &engine.cache);
  return julianDayOfT(t);
}

bool moonInTransit(const MoonState& m, const SaturnState& saturn, ModelChoice model) {
  if (!(m.depth > 0)) return false;
  if (model == ModelChoice::Spec) return insideGlobeEllipse(m.equatorOffset, m.poleOffset);
  // The moon in the Earth-view frame, AU: the offsets carry the perspective
  // factor distance / (distance - depth), taken off again here.
  const double distance = saturn.distance;
  const double depth = m.depth / kArcsecPerRadian;
  const double perspective = distance / (distance - depth) * kArcsecPerRadian;
  const Vec3 e{depth, m.equatorOffset / perspective, m.poleOffset / perspective};
  // Onward from the moon, away from the Earth (which is at distance along x).
  const Vec3 onward{depth - distance, e.y, e.z};
  // Earth-view frame back to Saturn's pole frame: the transposed direction
  // matrix of the Earth's longitude and latitude seen from Saturn.
  const double cl = std::cos(saturn.earthLongitude), sl = std::sin(saturn.earthLongitude);
  const double cb = std::cos(saturn.earthLatitude), sb = std::sin(saturn.earthLatitude);
  auto toPole = [&](const Vec3& v) {
    return Vec3{cl * cb * v.x - sl * v.y - sb * cl * v.z, sl * cb * v.x + cl * v.y - sb * sl * v.z,
                sb * v.x + cb * v.z};
  };
  const Vec3 p = toPole(e);
  return rayMeetsGlobe(Vec3{p.x * kAuKm, p.y * kAuKm, p.z * kAuKm}, toPole(onward));
}

bool eventState(const SpanEngine& engine, int k, EventKind kind) {
  const MoonState& m = engine.sky.moons[k];
  switch (kind) {
    case EventKind::Occultation:
      return m.occulted != 0;
    case EventKind::Eclipse:
      return m.eclipsed != 0;
    case EventKind::Transit:
      return moonInTransit(m, engine.sky.saturn, engine.settings.model);
    case EventKind::Shadow:
    default:
      return m.shadowOnGlobe != 0;
  }
}

// The scan step. An event is a stretch of time in which a moon (or its
// shadow) stands inside the outline of the globe, seen from the Earth (or
// from the Sun). Samples one step apart find every event that lasts at least
// one step; the step is the shortest duration of an event whose path dips
// at least the moon's own radius inside the outline, taken for the fastest
// moon:
// - Speed: Mimas, with the largest mean motion n and a, moves at most
//   n a sqrt((1 + e) / (1 - e)) (its pericentre speed, all of it across the
//   line of sight), 0.020143 arc s at unit distance per second (14.6 km/s);
//   with the allowance above, v = 0.020344.
// - Outline: the globe tested by the built-in model (82.73 by 73.82) and the
//   accurate model's oblate globe seen from any latitude (83.10 by 74.96 to
//   83.10) bend most sharply at the ends of the major axis, with a radius of
//   curvature b^2 / a of at least rho = 65.870. A convex outline that bends
//   nowhere more sharply than a circle of radius rho holds, at each point of
//   it, that circle touching it from inside, so a path that dips a depth d
//   inside cuts a chord of at least 2 sqrt(d (2 rho - d)). A moon's path
//   around Saturn bends the same way as the outline, which only lengthens
//   the chord.
// - Depth: Mimas's radius, 198.2 km = 0.27328 arc s at unit distance: the
//   chord is 11.988, crossed in 589.3 s.
// The step is that time floored to the whole second, 589 s: every event
// lasting 589 s or more is found, for every moon (the others are slower and
// larger), and so is every event in which the moon's (or shadow's) centre
// passes at least 198 km inside the limb. Shorter events are grazes.
double eventScanStepSeconds() {
  static const double step = [] {
    const double* mimas = kInnerMoonTable[0];
    const double meanMotion = mimas[1] / 86400;  // rad/s
    const double e = mimas[7], a = mimas[8];
    const double speed = meanMotion * a * std::sqrt((1 + e) / (1 - e)) * kSpeedAllowance;
    const GlobeOutline oblate = apparentGlobe(0);  // the flattest view: polar semi-axis b
    const double rho = std::min(square(kSaturnPolarSemiDiameter) / kSaturnEquatorialSemiDiameter,
                                square(oblate.polar) / oblate.equatorial);
    const double depth = kMimasRadiusKm / kKmPerArcsec;
    const double chord = 2 * std::sqrt(depth * (2 * rho - depth));
    return std::floor(chord / speed);
  }();
  return step;
}

std::vector<MoonEvent> findSpanEvents(SpanEngine& engine, double spanSeconds,
                                      const std::function<void(double seconds)>& progress) {
  const double step = eventScanStepSeconds();
  std::vector<MoonEvent> events;
  MoonEvent open[kMoonCount * kEventKindCount];
  auto eventOf = [](int bit) {
    MoonEvent event;
    event.moon = bit / kEventKindCount;
    event.kind = static_cast<EventKind>(bit % kEventKindCount);
    return event;
  };

  // The states of `bits` changed between lo and hi: each change narrowed
  // down to one second on whole seconds (the instants evaluated shared
  // between them), the events that start opened, those that end closed.
  auto settle = [&](uint64_t bits, double lo, const Probe& before, double hi, const Probe& after) {
    std::map<double, Probe> known{{lo, before}, {hi, after}};
    auto at = [&](double seconds) -> const Probe& {
      auto found = known.find(seconds);
      if (found == known.end()) found = known.emplace(seconds, probe(engine, seconds)).first;
      return found->second;
    };
    for (int bit = 0; bit < kMoonCount * kEventKindCount; ++bit) {
      if (!(bits >> bit & 1)) continue;
      const double b = narrowChange(at, bit, lo, hi);
      if (after.mask >> bit & 1) {
        open[bit] = eventOf(bit);
        open[bit].hasStart = true;
        open[bit].startSeconds = b;
        open[bit].startJd = spanJulianDay(engine, b);
      } else {
        MoonEvent event = open[bit];
        event.hasEnd = true;
        event.endSeconds = b;
        event.endJd = spanJulianDay(engine, b);
        events.push_back(event);
      }
    }
  };

  Probe before = probe(engine, 0);
  for (int bit = 0; bit < kMoonCount * kEventKindCount; ++bit)
    if (before.mask >> bit & 1) open[bit] = eventOf(bit);  // under way at the start

  // The scan's instants are the whole steps from the span's start (and its
  // end). Where no state can change before lo + quietSeconds, every instant
  // of the scan before that holds the states of lo: the scan goes on from
  // the last of them (probed, so that each change is narrowed down from the
  // very same bracket and values as on the full scan of every step).
  const double lastStart = step * (std::ceil(spanSeconds / step) - 1);  // last lo below the end
  double lo = 0;
  while (lo < spanSeconds) {
    const double skipSteps = std::ceil(before.quietSeconds / step) - 1;
    if (skipSteps >= 1 && lo < lastStart) {
      const double ahead = std::min(lo + skipSteps * step, lastStart);
      const Probe there = probe(engine, ahead);
      if (there.mask == before.mask) {  // as the bound says; else the steps from lo
        before = there;
        lo = ahead;
        if (progress) progress(lo);
        continue;
      }
    }
    const double hi = std::min(lo + step, spanSeconds);
    const Probe after = probe(engine, hi);
    const uint64_t changed = before.mask ^ after.mask;
    if (changed) settle(changed, lo, before, hi, after);
    before = after;
    lo = hi;
    if (progress) progress(lo);
  }
  // Those still under way at the end are followed past it until they end,
  // on the same steps; changes of the other states there are let be.
  uint64_t pending = before.mask;
  const double followLimit = spanSeconds + kFollowSeconds;
  while (pending && lo < followLimit && chartCoversTime(spanTime(engine, lo + step))) {
    const double hi = lo + step;
    const Probe after = probe(engine, hi);
    const uint64_t ended = pending & before.mask & ~after.mask;
    if (ended) {
      settle(ended, lo, before, hi, after);
      pending &= ~ended;
    }
    before = after;
    lo = hi;
  }
  for (int bit = 0; bit < kMoonCount * kEventKindCount; ++bit)
    if (pending >> bit & 1) events.push_back(open[bit]);  // no end found in the time followed

  const double minusInfinity = -std::numeric_limits<double>::infinity();
  std::sort(events.begin(), events.end(), [&](const MoonEvent& x, const MoonEvent& y) {
    const double sx = x.hasStart ? x.startSeconds : minusInfinity;
    const double sy = y.hasStart ? y.startSeconds : minusInfinity;
    if (sx != sy) return sx < sy;
    if (x.moon != y.moon) return x.moon < y.moon;
    return static_cast<int>(x.kind) < static_cast<int>(y.kind);
  });
  return events;
}

int writeEventTable(const CommandLine& cl, std::FILE* out) {
  const TableSpan span = tableSpan(cl, "table");
  // The header goes out before the span is searched. The search itself may
  // be cut short by a stop signal; the rows then wait for nothing but the
  // current line.
  std::string header = kHeader;
  header.pop_back();
  if (cl.zoneGiven) header += ",start_local,end_local";
  if (cl.siteGiven) header += ",saturn_alt_start,saturn_alt_end,sun_alt_start,sun_alt_end";
  if (writeTableBeginning(cl, header, span, out) != 0) return 1;
  SpanEngine engine;
  startSpanEngine(engine, cl.model, span.t0);
  std::vector<MoonEvent> events;
  {
    ProgressLine progress = ProgressLine::onStandardError();
    events = findSpanEvents(engine, span.seconds, [&](double seconds) {
      progress.update(seconds / span.seconds, spanJulianDay(engine, seconds));
    });
  }

  // With a site: the altitudes at both ends of each event, or at the
  // span's ends for events under way there (which seenDuring needs).
  const VisibilityLimits limits{cl.minAltitude, cl.sunBelow};
  EphemerisCache siteCache;
  auto altitudesAt = [&](double jd) { return siteAltitudes(jd, cl.site, &siteCache); };

  const double stampJd = commandLineJulianDay(CommandLine{});  // now, for the calendar
  TableLines lines(out);
  size_t written = 0;
  for (const MoonEvent& event : events) {
    if (!lines.goOn()) break;
    if (!(cl.moons >> event.moon & 1)) continue;
    SiteAltitudes atStart, atEnd;
    if (cl.siteGiven) {
      atStart = altitudesAt(event.hasStart ? event.startJd : span.fromJd);
      atEnd = altitudesAt(event.hasEnd ? event.endJd : span.toJd);
      if (cl.visibleOnly && !seenDuring(event.hasStart ? event.startJd : span.fromJd,
                                        event.hasEnd ? event.endJd : span.toJd, atStart, atEnd,
                                        cl.site, limits, &siteCache))
        continue;
    }
    ++written;
    if (cl.form == TableForm::Text) {
      lines.buffer().append(eventTextRow(event, cl, atStart, atEnd));
      continue;
    }
    if (cl.form == TableForm::Ics) {
      lines.buffer().append(
          icsEvent(eventIcsEvent(event, cl, span.fromJd, atStart, atEnd), stampJd));
      continue;
    }
    const std::string startUtc = event.hasStart ? utcSecondText(event.startJd) : "";
    const std::string endUtc = event.hasEnd ? utcSecondText(event.endJd) : "";
    char startJd[kGeneral17TextRoom + 1] = "", endJd[kGeneral17TextRoom + 1] = "";
    if (event.hasStart) *writeGeneral17(startJd, event.startJd) = '\0';
    if (event.hasEnd) *writeGeneral17(endJd, event.endJd) = '\0';
    char row[512];
    const int n = std::snprintf(row, sizeof row, "%s,%s,%s,%s,%d,%s,%s,%d,%s", startUtc.c_str(),
                                endUtc.c_str(), startJd, endJd, event.moon,
                                moonName(event.moon).c_str(), eventKindName(event.kind),
                                event.hasStart && event.hasEnd ? 0 : 1, modelName(cl.model));
    std::string line(row, n > 0 ? std::min(size_t(n), sizeof row - 1) : 0);
    std::string extra;
    if (cl.zoneGiven) {
      extra += "," + (event.hasStart ? localSecondText(event.startJd, cl.zone) : "");
      extra += "," + (event.hasEnd ? localSecondText(event.endJd, cl.zone) : "");
    }
    if (cl.siteGiven) {
      extra += "," + (event.hasStart ? altitudeText(atStart.saturn) : "");
      extra += "," + (event.hasEnd ? altitudeText(atEnd.saturn) : "");
      extra += "," + (event.hasStart ? altitudeText(atStart.sun) : "");
      extra += "," + (event.hasEnd ? altitudeText(atEnd.sun) : "");
    }
    lines.buffer().append(line + extra + "\n");
  }
  if (lines.goOn()) lines.buffer().append(formEnding(cl, written));
  return lines.end();
}

}  // namespace saturnchart
