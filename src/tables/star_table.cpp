// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/star_table.h"

#include <cstdio>

#include "base/fatal_error.h"
#include "command_line/command_start.h"
#include "ephemeris/delta_t.h"
#include "stars/star_field.h"
#include "tables/table_lines.h"

namespace saturnchart {

namespace {

// Writes the stars around Saturn at one instant as CSV. The instant is checked first, then Saturn
// is sighted, the stars within the radius are fetched and each becomes one row in the output
// buffer. Column order here must match the format string of the rows.
constexpr const char* kHeader = "hip,v,ra_j2000,dec_j2000,west,north,separation\n";
constexpr std::size_t kRowRoom = 160;  // 7 numbers of at most 20 characters, commas

// Where Saturn's ephemeris (DE405, else ERFA's eraPlan94) holds.
constexpr double kFirstJulianDay = 2086302.5;  // 1000 January 1
constexpr double kLastJulianDay = 2816787.5;   // 3000 January 1

}  // namespace

int writeStarTable(const CommandLine& cl, std::FILE* out) {
  const double jdUT = commandLineJulianDay(cl);
  // Written as a negation so that a NaN instant is refused too; both ends are allowed.
  if (!(jdUT >= kFirstJulianDay && jdUT <= kLastJulianDay))
    throw FatalError{"--stars: the instant must lie within the years 1000 to 3000"};
  const SaturnSighting sight = sightSaturn(utToTT(jdUT), nullptr);
  const double radiusArcsec = cl.starRadiusArcmin * 60;
  // The radius is needed in two units: 30 arc minutes are 1800 arc seconds for the fetch and 0.5
  // degrees here. The warning does not stop the table.
  if (cl.starRadiusArcmin / 60 > catalogueReachDeg(sight))
    std::fprintf(stderr,
                 "saturnchart: --stars: the field reaches past the catalogue's band (3.4 degrees "
                 "either side of the ecliptic); stars beyond it are missing\n");
  const std::vector<FieldStar> stars = fieldStarsOf(sight, radiusArcsec, cl.starMagLimit);

  TableLines lines(out);
  OutputBuffer& buffer = lines.buffer();
  buffer.append(kHeader);
  for (const FieldStar& s : stars) {
    // Leaving early still passes through lines.end(), which settles the exit status.
    if (!lines.goOn()) break;
    char* p = buffer.reserve(kRowRoom);
    char hip[16] = "";
    if (s.hip > 0) std::snprintf(hip, sizeof hip, "%d", s.hip);
    const int n = std::snprintf(p, kRowRoom, "%s,%.3f,%.7f,%.7f,%.3f,%.3f,%.3f\n", hip, s.v,
                                s.raJ2000, s.decJ2000, s.west, s.north, s.separation);
    // n leaves out the terminating null, so the next row follows directly.
    buffer.commit(p + n);
  }
  return lines.end();
}

}  // namespace saturnchart
