// SPDX-License-Identifier: GPL-3.0-or-later
// Offsets of time zones from UTC, from the system's zone database (the
// tzdata files under /usr/share/zoneinfo, or $TZDIR) through the C library.
//
// The C library reads one zone at a time, the one the TZ variable names:
// these routines set TZ (and restore the value the process started with for
// the system's own zone), so they are not for use from several threads.
#pragma once
#include <string>

namespace saturnchart {

// A zone: an IANA name such as "Europe/Lisbon", or empty for the system's
// own zone (TZ as the process found it, else /etc/localtime).
struct TimeZone {
  std::string name;  // empty: the system's zone
};

// Whether the database has a zone of that name: a TZif file under the
// database's folder, the name relative, without "..".
bool timeZoneExists(const std::string& name);

// What is wrong with the system's own zone as TZ gives it, "" when nothing
// is: TZ unset or empty (/etc/localtime, UTC), a zone of the database
// (":Europe/Lisbon" too), a TZif file by its absolute path, or a POSIX rule
// ("CET-1CEST,M3.5.0,M10.5.0/3"). Else the C library would quietly take UTC:
// "TZ names no zone 'Europe/Lisboa' in the system's zone database (FOLDER)".
std::string systemZoneProblem();

// The folder of the database: $TZDIR when set, else /usr/share/zoneinfo.
std::string timeZoneFolder();

// The zone's offset from UTC at an instant given in seconds from 1970
// January 1, 0 h UTC: local time minus UTC, seconds (east positive).
long utcOffsetSeconds(const TimeZone& zone, long long unixSeconds);

// Where the zones come from when not from the system's database: the
// browser edition gives its browser's (names as IANA's; an empty name the
// browser's own zone). Each function as the one of this file it stands for.
struct ZoneDatabase {
  bool (*exists)(const std::string& name);
  long (*offset)(const std::string& name, long long unixSeconds);  // seconds, east positive
  std::string (*abbreviation)(const std::string& name, long long unixSeconds);
};
// From now on (nullptr: the system's again). Not for use while another
// thread reads a zone.
void useZoneDatabase(const ZoneDatabase* database);

// The zone's abbreviation at that instant as the database gives it ("AEDT",
// "WET", or "+03" where the zone has none); empty when the C library cannot
// say.
std::string zoneAbbreviation(const TimeZone& zone, long long unixSeconds);

}  // namespace saturnchart
