// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/table_span.h"

#include <cmath>

#include "base/constants.h"
#include "base/fatal_error.h"
#include "base/julian_day.h"
#include "command_line/command_start.h"
#include "moons/sky_at_instant.h"
#include "tables/event_forms.h"
#include "tables/table_lines.h"

namespace saturnchart {

// Works out the span a table covers and sends its first lines ahead. tableSpan checks both ends
// here before it converts them to Julian days, and writeTableBeginning takes the finished span.
void requireChartYears(double fromT, double toT, const std::string& what) {
  if (!chartCoversTime(fromT) || !chartCoversTime(toT))
    throw FatalError{what + " must lie within the years " + kChartYearsRange};
}

TableSpan tableSpan(const CommandLine& cl, const std::string& tableName) {
  TableSpan span;
  span.t0 = spanStartT(cl);
  // Rounded to the nearest second: 0.00001 days are 0.864 seconds and become 1.
  span.seconds = std::nearbyint(cl.spanDays * 86400);
  const double lastT = span.t0 + span.seconds / kSecondsPerCentury;
  requireChartYears(span.t0, lastT, "the span of the " + tableName);
  span.fromJd = julianDayOfT(span.t0);
  span.toJd = julianDayOfT(lastT);
  return span;
}

int writeTableBeginning(const CommandLine& cl, const std::string& csvHeader, const TableSpan& span,
                        std::FILE* out) {
  // A TableLines of its own, ended at once, pushes these lines out before the caller goes on.
  TableLines first(out);
  first.buffer().append(formBeginning(cl, csvHeader, span.fromJd, span.toJd));
  return first.end();
}

}  // namespace saturnchart
