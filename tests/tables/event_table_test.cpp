// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/event_table.h"
#include "common/csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "moons/accurate_model.h"
#include "moons/motion_bounds.h"

namespace saturnchart {

namespace {

constexpr ModelChoice kModels[] = {ModelChoice::Tass, ModelChoice::Spec};

double startT(int year, int month, int day, double utPacked = 0) {
  return dateToJulianDay(month, day, year, utPacked).t;
}

std::vector<std::string> lines(const std::string& text) { return textLines(text); }

bool stateAt(SpanEngine& engine, double seconds, int moon, EventKind kind) {
  evaluateSpanInstant(engine, seconds);
  return eventState(engine, moon, kind);
}

// --- the scan step -------------------------------------------------------

TEST(EventScan, StepIsTheShortestChordOfMimasAtItsFastest) {
  // 2 sqrt(d (2 rho - d)) / v with d = 0.27328, rho = 65.870, v = 0.020344.
  EXPECT_EQ(eventScanStepSeconds(), 589);
}

// The premise of the step: no moon crosses the sky faster than the bound,
// in the Earth view nor in the Sun view, in either model, at a high tilt
// and at a ring-plane crossing.
TEST(EventScan, NoMoonOutrunsTheSpeedBound) {
  constexpr double kBound = 0.020344;  // arc s at unit distance per second
  for (ModelChoice model : kModels) {
    for (double t0 : {startT(2017, 6, 15), startT(2025, 5, 6)}) {
      SpanEngine engine;
      startSpanEngine(engine, model, t0);
      double fastest = 0;
      MoonState before[kMoonCount];
      for (int i = 0; i <= 24 * 60; ++i) {  // one day, every minute
        evaluateSpanInstant(engine, i * 60.0);
        const MoonState* now = engine.sky.moons;
        if (i > 0)
          for (int k = 0; k < kMoonCount; ++k) {
            const double earth = std::hypot(now[k].equatorOffset - before[k].equatorOffset,
                                            now[k].poleOffset - before[k].poleOffset);
            const double sun =
                std::hypot(now[k].sunX - before[k].sunX, now[k].sunY - before[k].sunY);
            fastest = std::max(fastest, std::max(earth, sun) / 60);
          }
        std::copy(now, now + kMoonCount, before);
      }
      EXPECT_LT(fastest, kBound) << modelName(model);
      EXPECT_GT(fastest, 0.95 * kBound) << modelName(model);  // and not loose
    }
  }
}

// The skip-ahead's premise: each moon keeps under its own speed bound, in
// both views and both models, over half a century (pairs of instants a
// minute apart), and Mimas's bound is the scan step's.
TEST(EventScan, EveryMoonKeepsUnderItsOwnSpeedBound) {
  EXPECT_NEAR(moonSpeedBound(0), 0.020344, 0.0002);
  for (ModelChoice model : kModels) {
    SpanEngine engine;
    startSpanEngine(engine, model, startT(1990, 1, 1));
    double worst[kMoonCount] = {};  // speed / bound
    for (int i = 0; i < 400; ++i) {
      const double s = i * 45.67 * 86400;
      evaluateSpanInstant(engine, s);
      MoonState before[kMoonCount];
      std::copy(engine.sky.moons, engine.sky.moons + kMoonCount, before);
      evaluateSpanInstant(engine, s + 60);
      const MoonState* now = engine.sky.moons;
      for (int k = 0; k < kMoonCount; ++k) {
        const double earth = std::hypot(now[k].equatorOffset - before[k].equatorOffset,
                                        now[k].poleOffset - before[k].poleOffset);
        const double sun = std::hypot(now[k].sunX - before[k].sunX, now[k].sunY - before[k].sunY);
        worst[k] = std::max(worst[k], std::max(earth, sun) / 60 / moonSpeedBound(k));
      }
    }
    for (int k = 0; k < kMoonCount; ++k) {
      EXPECT_LT(worst[k], 1) << modelName(model) << " moon " << k;
      EXPECT_GT(worst[k], k < 6 ? 0.9 : 0.5) << modelName(model) << " moon " << k;  // not loose
    }
  }
}

// Where no moon comes near the globe the scan skips ahead: far fewer
// instants than one a step.
TEST(EventScan, SkipsAheadWhereNothingCanHappen) {
  for (ModelChoice model : kModels) {
    SpanEngine engine;
    startSpanEngine(engine, model, startT(2017, 6, 15));
    const double spanSeconds = 5 * 86400.0;
    EXPECT_TRUE(findSpanEvents(engine, spanSeconds).empty());
    EXPECT_LT(engine.evaluations, spanSeconds / eventScanStepSeconds() / 3) << modelName(model);
  }
}

// --- events against the flags they are built from --------------------------

struct Span {
  ModelChoice model;
  double t0;
  double days;
};

// Each event starts on the first second of its state and ends on the first
// second after it; the table is in order of start.
TEST(EventTable, EveryEventIsBoundedByItsFlagToTheSecond) {
  const Span spans[] = {
      {ModelChoice::Tass, startT(2025, 6, 1), 2},  // near the ring-plane crossing
      {ModelChoice::Spec, startT(2025, 6, 1), 2},
      {ModelChoice::Tass, startT(2021, 6, 6, 12), 3},  // Mimas grazing the shadow
      {ModelChoice::Tass, startT(2009, 8, 1), 3},      // Titan's season
      {ModelChoice::Spec, startT(2009, 8, 10), 1},
  };
  for (const Span& span : spans) {
    SpanEngine engine;
    startSpanEngine(engine, span.model, span.t0);
    const double spanSeconds = span.days * 86400;
    const std::vector<MoonEvent> events = findSpanEvents(engine, spanSeconds);
    ASSERT_FALSE(events.empty());
    double lastStart = -1;
    for (const MoonEvent& e : events) {
      SCOPED_TRACE(std::string(modelName(span.model)) + " moon " + std::to_string(e.moon) + " " +
                   eventKindName(e.kind) + " at " + std::to_string(e.startSeconds));
      if (e.hasStart) {
        EXPECT_TRUE(stateAt(engine, e.startSeconds, e.moon, e.kind));
        EXPECT_FALSE(stateAt(engine, e.startSeconds - 1, e.moon, e.kind));
        EXPECT_GE(e.startSeconds, lastStart);
        lastStart = e.startSeconds;
        EXPECT_EQ(e.startJd, evaluateSpanInstant(engine, e.startSeconds));
      } else {
        EXPECT_TRUE(stateAt(engine, 0, e.moon, e.kind));
        EXPECT_EQ(lastStart, -1);  // those under way come first
      }
      if (e.hasEnd) {
        EXPECT_FALSE(stateAt(engine, e.endSeconds, e.moon, e.kind));
        EXPECT_TRUE(stateAt(engine, e.endSeconds - 1, e.moon, e.kind));
        EXPECT_EQ(e.endJd, evaluateSpanInstant(engine, e.endSeconds));
      } else {
        EXPECT_TRUE(stateAt(engine, spanSeconds, e.moon, e.kind));
      }
    }
  }
}

// A scan every 20 s finds the same events: all that last a scan step or
// more, each within 20 s, and nothing that is not there.
TEST(EventTable, FindsWhatAFineScanFinds) {
  const Span spans[] = {
      {ModelChoice::Tass, startT(2021, 6, 5, 12), 3},  // Mimas's first eclipses of the season
      {ModelChoice::Spec, startT(2025, 6, 1), 1},
  };
  constexpr double kFine = 20;
  for (const Span& span : spans) {
    SpanEngine engine;
    startSpanEngine(engine, span.model, span.t0);
    const double spanSeconds = span.days * 86400;
    const std::vector<MoonEvent> events = findSpanEvents(engine, spanSeconds);

    struct Interval {
      int bit;
      double start, end;  // first and last fine sample with the state on
    };
    std::vector<Interval> fine;
    std::vector<int> openAt(kMoonCount * kEventKindCount, -1);
    // Past the span's end, only the intervals under way there are followed.
    auto anyOpen = [&] {
      return std::any_of(openAt.begin(), openAt.end(), [](int i) { return i >= 0; });
    };
    for (double s = 0; s <= spanSeconds || anyOpen(); s += kFine) {
      evaluateSpanInstant(engine, s);
      for (int bit = 0; bit < kMoonCount * kEventKindCount; ++bit) {
        if (s > spanSeconds && openAt[bit] < 0) continue;
        const bool on = eventState(engine, bit / 4, EventKind(bit % 4));
        if (on && openAt[bit] < 0) {
          openAt[bit] = int(fine.size());
          fine.push_back({bit, s, s});
        } else if (on) {
          fine[openAt[bit]].end = s;
        } else {
          openAt[bit] = -1;
        }
      }
    }
    auto same = [&](const MoonEvent& e, const Interval& f) {
      const double start = e.hasStart ? e.startSeconds : 0;
      const double last = e.endSeconds - 1;
      return e.moon * kEventKindCount + int(e.kind) == f.bit &&
             std::fabs(start - f.start) <= kFine && std::fabs(last - f.end) <= kFine;
    };
    for (const MoonEvent& e : events) EXPECT_TRUE(e.hasEnd) << "moon " << e.moon;
    size_t matched = 0;
    for (const Interval& f : fine) {
      bool found = false;
      for (const MoonEvent& e : events) found = found || same(e, f);
      if (found) {
        ++matched;
      } else {
        EXPECT_LT(f.end - f.start, eventScanStepSeconds())
            << "missed: bit " << f.bit << " at " << f.start;
      }
    }
    for (const MoonEvent& e : events) {  // nothing that the fine scan lacks
      bool found = false;
      for (const Interval& f : fine) found = found || same(e, f);
      EXPECT_TRUE(found || e.endSeconds - e.startSeconds < kFine) << "extra: moon " << e.moon;
    }
    EXPECT_GE(matched, 8u);
  }
}

TEST(EventTable, NoEventsWhenTheRingsAreWideOpen) {
  for (ModelChoice model : kModels) {
    SpanEngine engine;
    startSpanEngine(engine, model, startT(2017, 6, 15));
    EXPECT_TRUE(findSpanEvents(engine, 5 * 86400.0).empty()) << modelName(model);
  }
}

// In the accurate model a transit is decided on the oblate globe: its
// edges lie on the globe's outline seen from the Earth (to the perspective
// of a moon's depth), and its middle well inside.
TEST(EventTable, AccurateTransitsFollowTheOblateGlobe) {
  SpanEngine engine;
  startSpanEngine(engine, ModelChoice::Tass, startT(2025, 6, 1));
  auto outline = [&](double seconds, int k) {
    evaluateSpanInstant(engine, seconds);
    const MoonState& m = engine.sky.moons[k];
    const GlobeOutline g = apparentGlobe(engine.sky.saturn.earthLatitude);
    return std::hypot(m.equatorOffset / g.equatorial, m.poleOffset / g.polar);
  };
  int transits = 0;
  for (const MoonEvent& e : findSpanEvents(engine, 2 * 86400.0)) {
    if (e.kind != EventKind::Transit || !e.hasStart || !e.hasEnd) continue;
    ++transits;
    EXPECT_NEAR(outline(e.startSeconds, e.moon), 1, 1e-3);
    EXPECT_NEAR(outline(e.endSeconds, e.moon), 1, 1e-3);
    EXPECT_LT(outline((e.startSeconds + e.endSeconds) / 2, e.moon), 0.9);
    evaluateSpanInstant(engine, (e.startSeconds + e.endSeconds) / 2);
    EXPECT_GT(engine.sky.moons[e.moon].depth, 0);
    EXPECT_EQ(engine.sky.moons[e.moon].occulted, 0);
  }
  EXPECT_GE(transits, 5);
}

// --- the text --------------------------------------------------------------

TEST(EventTable, UtcTextRoundsToTheSecondThroughTheCalendar) {
  struct Case {
    double jd;
    const char* text;
  } cases[] = {
      {2451545.0, "2000-01-01T12:00:00"},
      {2451544.5 - 0.4 / 86400, "1999-12-31T23:59:59.6 -> next"},
      {2451544.5 - 0.6 / 86400, "1999-12-31T23:59:59"},
      {2299160.5 - 0.4 / 86400, "1582-10-15T00:00:00"},  // from the Julian calendar's Oct 4
      {2299160.5 - 0.6 / 86400, "1582-10-04T23:59:59"},
      {2460385.0729166665, "2024-03-15T13:45:00"},
      {1684532.5 + 3661.0 / 86400, "-0100-01-01T01:01:01"},
      {0.0, "-4712-01-01T12:00:00"},
  };
  for (const Case& c : cases) {
    std::string expected = c.text;
    if (expected.find("-> next") != std::string::npos) expected = "2000-01-01T00:00:00";
    EXPECT_EQ(utcSecondText(c.jd), expected) << c.text;
  }
}

TEST(EventTable, RowsUnderWayAtTheStartArePartialThoseAtTheEndFollowedToTheirEnd) {
  // A Mimas transit of 2025 June 1, 04:36:41 to 06:54:04 (tass); the span
  // starts in its middle and ends in the middle of the next one, which is
  // followed until it ends, as a longer span finds it.
  CommandLine cl;
  cl.mode = RunMode::Events;
  cl.model = ModelChoice::Tass;
  cl.instant = InstantSource::Utc;
  cl.utc.year = 2025;
  cl.utc.month = 6;
  cl.utc.day = 1;
  cl.utc.hour = 5;
  cl.spanDays = 23.0 / 24;
  std::FILE* file = std::tmpfile();
  ASSERT_EQ(writeEventTable(cl, file), 0);
  std::rewind(file);
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  std::fclose(file);
  const std::vector<std::string> rows = lines(text);
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0], "start_utc,end_utc,start_jd,end_jd,moon,name,event,partial,model");
  bool sawUnderWay = false, sawStillOn = false;
  for (size_t i = 1; i < rows.size(); ++i) {
    const std::vector<std::string> f = splitCsv(rows[i]);
    ASSERT_EQ(f.size(), 9u) << rows[i];
    EXPECT_EQ(f[8], "tass");
    EXPECT_FALSE(f[1].empty()) << rows[i];
    EXPECT_EQ(f[7], f[0].empty() ? "1" : "0") << rows[i];
    EXPECT_EQ(f[0].empty(), f[2].empty());
    EXPECT_EQ(f[1].empty(), f[3].empty());
    if (!f[0].empty()) {
      EXPECT_EQ(f[0], utcSecondText(std::stod(f[2])));
    }
    if (!f[1].empty()) {
      EXPECT_EQ(f[1], utcSecondText(std::stod(f[3])));
    }
    if (f[0].empty() && f[5] == "Mimas" && f[6] == "transit") {
      sawUnderWay = true;
      EXPECT_EQ(f[1], "2025-06-01T06:54:04");
      EXPECT_EQ(f[4], "0");
    }
    if (f[0] == "2025-06-02T03:13:58" && f[5] == "Mimas" && f[6] == "transit") {
      sawStillOn = true;
      SpanEngine engine;
      startSpanEngine(engine, ModelChoice::Tass, spanStartT(cl));
      std::string longerEnd;
      for (const MoonEvent& e : findSpanEvents(engine, 2 * 86400.0))
        if (e.moon == 0 && e.kind == EventKind::Transit && e.hasStart &&
            utcSecondText(e.startJd) == f[0])
          longerEnd = utcSecondText(e.endJd);
      EXPECT_EQ(f[1], longerEnd);
      EXPECT_GT(f[1], "2025-06-02T04:00:00");  // past the span's end
    }
  }
  EXPECT_TRUE(sawUnderWay);
  EXPECT_TRUE(sawStillOn);
}

// --- the command line and the program -------------------------------------

TEST(EventTable, CommandLine) {
  const CommandLine plain = parseCommandLine({"--events"}).commandLine;
  EXPECT_EQ(plain.mode, RunMode::Events);
  EXPECT_EQ(plain.model, ModelChoice::Tass);
  EXPECT_EQ(plain.instant, InstantSource::Now);
  EXPECT_EQ(plain.spanDays, 30);
  const CommandLine given = parseCommandLine({"--events", "--utc", "2025-06-01T05:00", "--days",
                                              "3660", "--model", "spec"})
                                .commandLine;
  EXPECT_EQ(given.model, ModelChoice::Spec);
  EXPECT_EQ(given.spanDays, 3660);
  EXPECT_EQ(parseCommandLine({"--events", "--now", "--days", "0.5"}).commandLine.spanDays, 0.5);
  // The other modes keep their defaults.
  EXPECT_EQ(parseCommandLine({"--ephemeris"}).commandLine.model, ModelChoice::Spec);

  struct Case {
    std::vector<std::string> args;
    const char* named;
  } cases[] = {
      {{"--events", "--days", "3661"}, "--days"},
      {{"--events", "--days", "0"}, "--days"},
      {{"--events", "--days", "-1"}, "--days"},
      {{"--events", "--days", "x"}, "--days"},
      {{"--events", "--days"}, "--days"},
      {{"--events", "--count", "3"}, "--count"},
      {{"--events", "--step", "60"}, "--step"},
      {{"--events", "--png", "a.png"}, "--png"},
      {{"--events", "--width-arcsec", "600"}, "--width-arcsec"},
      {{"--events", "--tt"}, "--tt"},
      {{"--events", "--ephemeris"}, "--events"},
      {{"--ephemeris", "--days", "3"}, "--days"},
      {{"--days", "3"}, "--days"},
  };
  for (const Case& c : cases) {
    const CommandLineResult r = parseCommandLine(c.args);
    EXPECT_FALSE(r.ok) << c.named;
    EXPECT_NE(r.error.find(c.named), std::string::npos) << r.error;
  }
}

struct Output {
  std::string out;
  int status;
};

Output run(const std::string& args) {
  const std::string command = std::string(SATURNCHART_BINARY) + " " + args;
  Output result{"", -1};
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
  const int raw = pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

TEST(EventTable, TheProgramPrintsTheTableAndRefusesBadArguments) {
  const Output tass = run("--events --utc 2025-06-01T00:00 --days 1");
  const Output spec = run("--events --utc 2025-06-01T00:00 --days 1 --model spec");
  ASSERT_EQ(tass.status, 0);
  ASSERT_EQ(spec.status, 0);
  const std::vector<std::string> t = lines(tass.out), s = lines(spec.out);
  ASSERT_GT(t.size(), 5u);
  ASSERT_GT(s.size(), 5u);
  EXPECT_EQ(t[0], s[0]);
  EXPECT_EQ(t[1].substr(t[1].rfind(',')), ",tass");
  EXPECT_EQ(s[1].substr(s[1].rfind(',')), ",spec");
  // The first row of the day near the ring-plane crossing: Tethys enters the shadow.
  EXPECT_EQ(t[1].substr(0, 40), "2025-06-01T00:03:27,2025-06-01T03:01:34,");

  for (const char* args :
       {"--events --days 3661", "--events --days 0", "--events --count 2", "--track --days 2"}) {
    const Output o = run(std::string(args) + " 2>&1 >/dev/null");
    EXPECT_EQ(o.status, 2) << args;
    EXPECT_NE(o.out.find("usage:"), std::string::npos) << args;
    const std::string named = std::string(args).find("--track") == 0 ? "--png" : "--";
    EXPECT_NE(o.out.find(named), std::string::npos) << args;
  }
}

}  // namespace

}  // namespace saturnchart
