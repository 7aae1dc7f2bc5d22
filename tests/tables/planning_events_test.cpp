// SPDX-License-Identifier: GPL-3.0-or-later
// The event table seen from the observer's site: the altitudes of Saturn and
// the Sun at each end, the events that can be seen, local times.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/local_time.h"
#include "command_line/command_line.h"
#include "common/csv.h"
#include "tables/event_table.h"
#include "tables/site_visibility.h"

namespace saturnchart {

namespace {

const ObserverSite kLisbon{38.72, -9.14, 0};

using Row = std::vector<std::string>;

// The table of a command line: the header, then the rows, split.
struct Table {
  std::string header;
  std::vector<Row> rows;
};

Table eventTable(const std::vector<std::string>& args) {
  const CommandLineResult parsed = parseCommandLine(args);
  EXPECT_TRUE(parsed.ok) << parsed.error;
  std::FILE* file = std::tmpfile();
  EXPECT_EQ(writeEventTable(parsed.commandLine, file), 0);
  std::rewind(file);
  Table table;
  char buffer[1024];
  while (std::fgets(buffer, sizeof buffer, file)) {
    std::string line(buffer);
    line.pop_back();  // the line end
    if (table.header.empty()) {
      table.header = line;
    } else {
      table.rows.push_back(splitCsv(line));
    }
  }
  std::fclose(file);
  return table;
}

Row firstNine(const Row& row) { return Row(row.begin(), row.begin() + 9); }

constexpr const char* kPlainHeader =
    "start_utc,end_utc,start_jd,end_jd,moon,name,event,partial,model";

TEST(PlanningEvents, TheSiteAndZoneOnlyAddColumns) {
  const std::vector<std::string> span = {"--events", "--utc", "2026-12-20T00:00", "--days", "6"};
  const Table plain = eventTable(span);
  EXPECT_EQ(plain.header, kPlainHeader);
  std::vector<std::string> args = span;
  args.insert(args.end(), {"--site", "38.72,-9.14", "--tz", "Europe/Lisbon"});
  const Table planned = eventTable(args);
  EXPECT_EQ(planned.header, std::string(kPlainHeader) +
                                ",start_local,end_local,saturn_alt_start,saturn_alt_end,"
                                "sun_alt_start,sun_alt_end");
  ASSERT_EQ(planned.rows.size(), plain.rows.size());
  ASSERT_GT(plain.rows.size(), 20u);
  for (size_t i = 0; i < plain.rows.size(); ++i) {
    EXPECT_EQ(plain.rows[i].size(), 9u);
    ASSERT_EQ(planned.rows[i].size(), 15u);
    EXPECT_EQ(firstNine(planned.rows[i]), plain.rows[i]);
  }
  // Only a zone, or only a site.
  args = span;
  args.insert(args.end(), {"--tz", "UTC"});
  EXPECT_EQ(eventTable(args).header, std::string(kPlainHeader) + ",start_local,end_local");
  args = span;
  args.insert(args.end(), {"--site", "0,0"});
  EXPECT_EQ(
      eventTable(args).header,
      std::string(kPlainHeader) + ",saturn_alt_start,saturn_alt_end,sun_alt_start,sun_alt_end");
}

TEST(PlanningEvents, AltitudesAtTheStartAndEndOfEachEvent) {
  const Table table = eventTable({"--events", "--utc", "2026-12-20T00:00", "--days", "4", "--site",
                                  "38.72,-9.14", "--tz", "Europe/Lisbon"});
  bool underWay = false;
  for (const Row& row : table.rows) {
    ASSERT_EQ(row.size(), 15u);
    for (int end = 0; end < 2; ++end) {
      const std::string& jd = row[2 + end];
      if (end == 1 && row[1] > "2026-12-24T00:00:00") underWay = true;  // followed past the end
      if (jd.empty()) {  // under way at the start of the span: no start
        EXPECT_EQ(end, 0) << "an event under way at the end is followed until it ends";
        EXPECT_EQ(row[9 + end], "");
        EXPECT_EQ(row[11 + end], "");
        EXPECT_EQ(row[13 + end], "");
        continue;
      }
      const SiteAltitudes a = siteAltitudes(std::stod(jd), kLisbon, nullptr);
      EXPECT_EQ(row[11 + end], altitudeText(a.saturn)) << row[0];
      EXPECT_EQ(row[13 + end], altitudeText(a.sun)) << row[0];
      EXPECT_EQ(row[9 + end], row[end] + "+00:00");  // Lisbon keeps UTC in winter
    }
  }
  EXPECT_TRUE(underWay);
}

// Lisbon on 2026 December 24: Enceladus's shadow crosses the globe from
// 15:56:52 to 17:56:53 UT. It starts in daylight, before dusk (the Sun at
// -6 degrees near 17:48); Saturn is high all the while.
TEST(PlanningEvents, VisibleKeepsAnEventThatStartsBeforeDusk) {
  const Table table = eventTable({"--events", "--utc", "2026-12-24T12:00", "--days", "1", "--site",
                                  "38.72,-9.14", "--visible"});
  const Row* shadow = nullptr;
  for (const Row& row : table.rows)
    if (row[5] == "Enceladus" && row[6] == "shadow") shadow = &row;
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ((*shadow)[0], "2026-12-24T15:56:52");  // its times as they are
  EXPECT_EQ((*shadow)[1], "2026-12-24T17:56:53");
  EXPECT_GT(std::stod((*shadow)[11]), -6);  // the Sun up at the start
  EXPECT_LE(std::stod((*shadow)[12]), -6);  // dark at the end
  EXPECT_GE(std::stod((*shadow)[9]), 10);
  // Enceladus's transit before it ends at 17:38:29, with the Sun at -4 degrees.
  for (const Row& row : table.rows)
    EXPECT_FALSE(row[5] == "Enceladus" && row[6] == "transit") << row[0];
}

// --visible keeps exactly the rows of the whole table during which Saturn
// is seen, and changes none of them.
TEST(PlanningEvents, VisibleKeepsTheRowsOfTheWholeTableThatCanBeSeen) {
  const std::vector<std::string> span = {"--events", "--utc",  "2026-12-10T00:00", "--days",
                                         "20",       "--site", "38.72,-9.14"};
  std::vector<std::string> args = span;
  args.insert(args.end(), {"--min-alt", "20", "--sun-below", "-12", "--visible"});
  const Table all = eventTable(span), seen = eventTable(args);
  const VisibilityLimits limits{20, -12};
  const double spanStart = dateToJulianDay(12, 10, 2026, 0).julianDay;
  const double spanEnd = spanStart + 20;
  size_t next = 0;
  for (const Row& row : all.rows) {
    const double from = row[2].empty() ? spanStart : std::stod(row[2]);
    const double to = row[3].empty() ? spanEnd : std::stod(row[3]);
    const bool visible = seenDuring(from, to, siteAltitudes(from, kLisbon, nullptr),
                                    siteAltitudes(to, kLisbon, nullptr), kLisbon, limits, nullptr);
    if (!visible) continue;
    ASSERT_LT(next, seen.rows.size());
    EXPECT_EQ(seen.rows[next++], row);
  }
  EXPECT_EQ(next, seen.rows.size());
  EXPECT_GT(seen.rows.size(), 10u);
  EXPECT_LT(seen.rows.size(), all.rows.size() / 2);
}

// Across the change to summer time in Lisbon (2026 March 29, 01:00 UTC).
TEST(PlanningEvents, LocalTimesAcrossTheChangeToSummerTime) {
  const Table table =
      eventTable({"--events", "--utc", "2026-03-26T00:00", "--days", "6", "--tz", "Europe/Lisbon"});
  const double change = dateToJulianDay(3, 29, 2026, 1).julianDay;
  int before = 0, after = 0;
  for (const Row& row : table.rows) {
    ASSERT_EQ(row.size(), 11u);
    if (row[2].empty()) continue;
    const double jd = std::stod(row[2]);
    const bool summer = jd >= change;
    (summer ? after : before) += 1;
    EXPECT_EQ(row[9], localSecondText(jd, TimeZone{"Europe/Lisbon"}));
    EXPECT_EQ(row[9].substr(19), summer ? "+01:00" : "+00:00") << row[0];
    // The hour of the clock: UT's, or one more.
    const int utHour = std::stoi(row[0].substr(11, 2));
    const int localHour = std::stoi(row[9].substr(11, 2));
    EXPECT_EQ(localHour, (utHour + (summer ? 1 : 0)) % 24) << row[0];
  }
  EXPECT_GT(before, 5);
  EXPECT_GT(after, 5);
}

// --tz local: the system's zone, as the TZ variable names it.
TEST(PlanningEvents, TheSystemsZone) {
  const std::string command = "TZ=Asia/Tokyo " + std::string(SATURNCHART_BINARY) +
                              " --events --utc 2026-12-24T00:00 --days 1 --tz local";
  std::FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[1024];
  ASSERT_NE(std::fgets(line, sizeof line, pipe), nullptr);  // the header
  int rows = 0;
  while (std::fgets(line, sizeof line, pipe)) {
    const Row row = splitCsv(std::string(line, std::string(line).size() - 1));
    if (!row[9].empty()) {
      EXPECT_EQ(row[9].substr(19), "+09:00");
    }
    ++rows;
  }
  EXPECT_EQ(pclose(pipe), 0);
  EXPECT_GT(rows, 0);
}

}  // namespace

}  // namespace saturnchart
