// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/ephemeris_table.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

#include "base/constants.h"
#include "base/double_text.h"
#include "base/julian_day.h"
#include "base/output_buffer.h"
#include "calendar/calendar.h"
#include "moons/moon_index.h"
#include "moons/sky_at_instant.h"
#include "tables/progress_line.h"
#include "tables/table_lines.h"
#include "tables/table_span.h"

namespace saturnchart {

namespace {

constexpr const char* kHeader =
    "jd,moon,name,u,v,west,north,depth,equatorOffset,poleOffset,sunDepth,sunX,sunY,shadowU,"
    "shadowV,occulted,eclipsed,shadowOnGlobe,distance,earthLatitude,poleAngle\n";

// Room for a row: 18 numbers, 4 small integers, a name and the commas.
constexpr std::size_t kRowRoom = 19 * kGeneral17TextRoom + 64;

}  // namespace

int writeEphemerisTable(const CommandLine& cl, std::FILE* out) {
  double t0;
  if (cl.instant == InstantSource::Utc) {
    t0 = utcInstantJulianDay(cl.utc).t;
  } else {
    t0 = tOfJulianDay(commandLineJulianDay(cl));
  }
  // The instants run from t0 in equal steps, so the first and the last
  // bound them all.
  const double tLast = t0 + (cl.count - 1) * cl.stepSeconds / kSecondsPerCentury;
  requireChartYears(t0, tLast, "the instants of the table");
  // Every instant on its own: Saturn fresh, the ring plane of the first
  // instant, north up, the event flags evaluated.
  SkySettings settings;
  settings.model = cl.model;
  settings.timeIsTT = cl.tt;
  settings.ringPlane = initRingPlaneOfDate(t0);
  EphemerisCache cache;
  SkyAtInstant sky;

  // Each row written straight into a large buffer: the numbers are most of
  // the work of a table. The header goes out at once: an output that cannot
  // be written stops the table before any instant is computed. (The progress
  // line ends first, before a stop signal that came ends the program.)
  TableLines lines(out);
  OutputBuffer& buffer = lines.buffer();
  ProgressLine progress = ProgressLine::onStandardError(out);
  buffer.append(kHeader);
  buffer.flush();
  std::string names[kMoonCount];
  for (int k = 0; k < kMoonCount; ++k) names[k] = moonName(k) + ",";
  for (int64_t i = 0; i < cl.count && lines.goOn(); ++i) {
    const double t = t0 + i * cl.stepSeconds / kSecondsPerCentury;
    computeSkyAtInstant(settings, t, sky, &cache);
    const double jd = julianDayOfT(t);
    progress.update(double(i) / cl.count, jd);
    const SaturnState& saturn = sky.saturn;
    for (int k = 0; k < kMoonCount && lines.goOn(); ++k) {
      const MoonState& m = sky.moons[k];
      char* p = buffer.reserve(kRowRoom);
      auto number = [&p](double x) {
        p = writeGeneral17(p, x);
        *p++ = ',';
      };
      auto integer = [&p](int64_t n) {
        p = writeInteger(p, n);
        *p++ = ',';
      };
      number(jd);
      integer(k);
      std::memcpy(p, names[k].data(), names[k].size());
      p += names[k].size();
      for (double x :
           {m.moonU, m.moonV, m.moonU / saturn.distance, m.moonV / saturn.distance, m.depth,
            m.equatorOffset, m.poleOffset, m.sunDepth, m.sunX, m.sunY, m.shadowU, m.shadowV})
        number(x);
      for (int flag : {m.occulted, m.eclipsed, m.shadowOnGlobe}) integer(flag);
      number(saturn.distance);
      number(saturn.earthLatitude);
      p = writeGeneral17(p, saturn.poleAngle);
      *p++ = '\n';
      buffer.commit(p);
    }
  }
  return lines.end();
}

}  // namespace saturnchart
