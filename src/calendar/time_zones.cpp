// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/time_zones.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <regex>

namespace saturnchart {

namespace {

// TZ as the process started with it: whether it was set, and its value.
struct StartingZone {
  bool set = false;
  std::string value;
};

// TZ is read once, at the first call, and kept. That call must come before useZone changes TZ, or
// the value kept would be a zone set by this program.
const StartingZone& startingZone() {
  static const StartingZone zone = [] {
    StartingZone z;
    if (const char* tz = std::getenv("TZ")) {
      z.set = true;
      z.value = tz;
    }
    return z;
  }();
  return zone;
}

// Makes the C library's zone the one given (only when it changes).
void useZone(const TimeZone& zone) {
  // appliedName starts empty, which is also the name of the system's zone. Without this flag the
  // first request for that zone would look already done and skip tzset.
  static bool applied = false;
  static std::string appliedName;
  if (applied && appliedName == zone.name) return;
  const StartingZone& start = startingZone();
  if (!zone.name.empty()) {
    setenv("TZ", zone.name.c_str(), 1);
  } else if (start.set) {
    setenv("TZ", start.value.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  // localtime_r need not look at TZ itself, so the change has to be made known to the C library
  // here.
  tzset();
  applied = true;
  appliedName = zone.name;
}

}  // namespace

std::string timeZoneFolder() {
  const char* folder = std::getenv("TZDIR");
  // An empty TZDIR counts as unset.
  return folder && *folder ? folder : "/usr/share/zoneinfo";
}

namespace {
const ZoneDatabase* database = nullptr;  // another than the system's, when set
}  // namespace

// The pointer is kept, not a copy of the table, so the table must outlive its use here.
void useZoneDatabase(const ZoneDatabase* other) { database = other; }

bool timeZoneExists(const std::string& name) {
  if (database) return !name.empty() && database->exists(name);
  if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) return false;
  // The cast matters because isalnum is undefined for a negative char, such as a byte of a UTF-8
  // letter.
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' || c == '-' ||
          c == '+'))
      return false;
  const std::string path = timeZoneFolder() + "/" + name;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  char magic[4] = {};
  // The first four bytes decide, since an allowed name may still be no zone: "Europe" is a folder
  // of the database and yields no such bytes.
  const bool tzif = std::fread(magic, 1, 4, file) == 4 && std::memcmp(magic, "TZif", 4) == 0;
  std::fclose(file);
  return tzif;
}

long utcOffsetSeconds(const TimeZone& zone, long long unixSeconds) {
  if (database) return database->offset(zone.name, unixSeconds);
  startingZone();  // before the first change of TZ
  useZone(zone);
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  // An instant that the C library cannot convert gets offset 0, the same as UTC.
  if (!localtime_r(&t, &local)) return 0;
  return local.tm_gmtoff;
}

std::string systemZoneProblem() {
  if (database) return "";
  const StartingZone& start = startingZone();
  std::string value = start.value;
  if (!value.empty() && value[0] == ':') value.erase(0, 1);
  if (!start.set || value.empty()) return "";
  if (value[0] == '/') {
    std::FILE* file = std::fopen(value.c_str(), "rb");
    char magic[4] = {};
    // A file that does not open makes this false before any read, so a missing file is reported
    // like one with other contents.
    const bool tzif =
        file && std::fread(magic, 1, 4, file) == 4 && std::memcmp(magic, "TZif", 4) == 0;
    if (file) std::fclose(file);
    return tzif ? "" : "TZ names '" + value + "', which is not a zone file";
  }
  if (timeZoneExists(value)) return "";
  // A POSIX rule: a name of three letters or more (or <...>), an offset,
  // and what may follow for summer time.
  static const std::regex rule(
      "([A-Za-z]{3,}|<[A-Za-z0-9+-]{3,}>)[+-]?[0-9]{1,2}(:[0-9]{2}){0,2}.*");
  // The whole value must match, but what follows the offset is not examined: in "CET-1CEST,M3.5.0"
  // the rule reads "CET", "-1" and takes the rest as it stands.
  if (std::regex_match(value, rule)) return "";
  return "TZ names no zone '" + value + "' in the system's zone database (" + timeZoneFolder() +
         ")";
}

std::string zoneAbbreviation(const TimeZone& zone, long long unixSeconds) {
  if (database) return database->abbreviation(zone.name, unixSeconds);
  startingZone();
  useZone(zone);
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  if (!localtime_r(&t, &local) || !local.tm_zone) return "";
  // Returned as a string of its own, because the C library owns the text behind tm_zone and a
  // later zone change may replace it.
  return local.tm_zone;
}

}  // namespace saturnchart
