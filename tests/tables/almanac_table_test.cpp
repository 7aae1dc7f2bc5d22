// SPDX-License-Identifier: GPL-3.0-or-later
// The almanac as an observer reads it: its rows from the events and
// searches, the CSV columns, the text form and the iCalendar form (checked
// by a calendar parser of its own, Python's icalendar, where installed).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "command_line/command_line.h"
#include "common/csv.h"
#include "tables/almanac_rows.h"
#include "tables/almanac_table.h"
#include "tables/event_table.h"
#include "tables/ics_form.h"

namespace saturnchart {

namespace {

using Row = std::vector<std::string>;

// Parses the arguments, runs one of the two writers into a temporary file and returns what it
// wrote. The flag, not the parsed mode, picks the writer, so pass false whenever the arguments say
// --events.
std::string output(const std::vector<std::string>& args, bool almanac = true) {
  const CommandLineResult parsed = parseCommandLine(args);
  EXPECT_TRUE(parsed.ok) << parsed.error;
  std::FILE* file = std::tmpfile();
  EXPECT_EQ(
      almanac ? writeAlmanac(parsed.commandLine, file) : writeEventTable(parsed.commandLine, file),
      0);
  // The stream stands at its end after the writer, and C asks for a repositioning between writing
  // and reading the same stream.
  std::rewind(file);
  std::string text;
  char buffer[4096];
  // Appends exactly the n bytes read, so a short last block adds no stale bytes; a read of 0 ends
  // the loop.
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  std::fclose(file);
  return text;
}

std::vector<std::string> lines(const std::string& text) { return textLines(text); }

// Noon to noon UTC, so the whole night falls inside the span. Lisbon keeps UTC+0 in December,
// which makes local and UTC times read alike. Without --format the output is CSV.
const std::vector<std::string> kLisbonNight = {"--almanac",   "--utc", "2026-12-25T12:00",
                                               "--days",      "1",     "--site",
                                               "38.72,-9.14", "--tz",  "Europe/Lisbon"};

// Takes the first list by value, so the shared kLisbonNight stays unchanged when a test adds its
// options at the end.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Christmas night 2026 from Lisbon: Mimas goes behind the globe at 17:31:21
// and into the shadow at 17:56:58 while still hidden; it comes out of the
// shadow at 19:55:57, after it has left the globe's outline (19:42:18):
// one disappears, one reappears, the later end.
TEST(AlmanacTable, OverlappingOccultationAndEclipseMakeOneDisappearanceAndReappearance) {
  const std::vector<std::string> text = lines(output(kLisbonNight));
  ASSERT_GE(text.size(), 2u);
  // The tests below index by this order: 0 utc, 2 moon, 3 name, 4 kind, 5 detail, 6 model, 7
  // local.
  EXPECT_EQ(text[0], "utc,jd,moon,name,kind,detail,model,local,saturn_alt,sun_alt");
  std::vector<Row> mimas;
  for (size_t i = 1; i < text.size(); ++i) {
    const Row row = splitCsv(text[i]);
    // Fatal rather than an EXPECT, since the column reads that follow would run past the end of a
    // shorter row.
    ASSERT_EQ(row.size(), 10u) << text[i];
    // The date and time to the second, as in 2026-12-25T17:31:21, fill 19 characters; the zone
    // offset is the rest.
    EXPECT_EQ(row[7].substr(19), "+00:00");
    if (row[3] == "Mimas" && (row[4] == "disappears" || row[4] == "reappears"))
      mimas.push_back(row);
  }
  // Two events have four edges, but 17:56:58 and 19:42:18 each lie inside the other event and must
  // give no row. Each detail names the event that owns the outer edge.
  ASSERT_EQ(mimas.size(), 2u);
  EXPECT_EQ(mimas[0][0], "2026-12-25T17:31:21");
  EXPECT_EQ(mimas[0][5], "behind Saturn");
  EXPECT_EQ(mimas[1][0], "2026-12-25T19:55:57");
  EXPECT_EQ(mimas[1][5], "from Saturn's shadow");
  EXPECT_EQ(mimas[1][2], "0");
  EXPECT_EQ(mimas[1][6], "tass");
}

// The rows follow the events one for one where nothing overlaps.
TEST(AlmanacTable, RowsOfTheEventsAndThePoints) {
  MoonEvent occultation, eclipse, transit;
  occultation.moon = 3;
  occultation.kind = EventKind::Occultation;
  occultation.hasStart = occultation.hasEnd = true;
  occultation.startSeconds = 100;
  occultation.endSeconds = 200;
  // The copy carries over moon 3 and both flags, so it has to follow the assignments above. With
  // 150 to 260 against 100 to 200, the two join into one hidden stretch from 100 to 260.
  eclipse = occultation;
  eclipse.kind = EventKind::Eclipse;
  eclipse.startSeconds = 150;
  eclipse.endSeconds = 260;
  transit = occultation;
  transit.kind = EventKind::Transit;
  // The copied startSeconds is still 100, later than the end at 50, so the flag alone must keep a
  // start row from appearing.
  transit.hasStart = false;  // under way at the start
  transit.endSeconds = 50;
  MoonEvent later = occultation;
  later.startSeconds = 300;
  // endSeconds still holds the copied 200; a row at 200 or a reappearance after 300 would mean the
  // flag was ignored.
  later.hasEnd = false;  // no end found
  AlmanacPoints points;
  Elongation e;
  e.moon = 5;
  // The same second as the pair below, so the expected table also fixes the order of a tie: the
  // pair comes before the elongation.
  e.seconds = 120;
  e.east = true;
  // Values chosen to show the rounding to one decimal: 181.04 becomes 181.0 and 20.26 becomes
  // 20.3, and in the pair 3.21 becomes 3.2 and 245.06 becomes 245.1.
  e.arcsec = 181.04;
  e.radii = 20.26;
  points.elongations.push_back(e);
  ClosePair pair;
  pair.first = 2;
  pair.second = 3;
  pair.seconds = 120;
  pair.arcsec = 3.21;
  pair.positionAngle = 245.06;
  points.pairs.push_back(pair);
  const std::vector<AlmanacRow> rows =
      almanacRows({transit, occultation, eclipse, later}, points, ~0u, ~0u);
  struct Want {
    double seconds;
    const char *kind, *name, *moon, *detail;
  };
  // Six rows: one from the transit, two from the joined occultation and eclipse, one from the
  // open-ended occultation, and one from each point, in order of time.
  const Want want[] = {
      {50, "transit-ends", "Dione", "3", ""},
      {100, "disappears", "Dione", "3", "behind Saturn"},
      {120, "pair", "Tethys-Dione", "2-3", "3.2\" pa 245.1"},
      {120, "elongation", "Titan", "5", "east 181.0\" 20.3 radii"},
      {260, "reappears", "Dione", "3", "from Saturn's shadow"},
      {300, "disappears", "Dione", "3", "behind Saturn"},
  };
  // Must stop the test on a mismatch, because the loop uses the index of rows to read want.
  ASSERT_EQ(rows.size(), std::size(want));
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].seconds, want[i].seconds) << i;
    EXPECT_STREQ(almanacKindName(rows[i].kind), want[i].kind) << i;
    EXPECT_EQ(almanacRowName(rows[i]), want[i].name) << i;
    EXPECT_EQ(almanacRowMoon(rows[i]), want[i].moon) << i;
    EXPECT_EQ(rows[i].detail, want[i].detail) << i;
  }
  // Kinds and moons choose.
  const unsigned pairOnly = 1u << static_cast<int>(AlmanacKind::Pair);
  // The third argument is the mask of moons and the fourth that of kinds, bit n standing for value
  // n. The occultation and the elongation drop out here by kind.
  EXPECT_EQ(almanacRows({occultation}, points, ~0u, pairOnly).size(), 1u);
  // A pair needs both its moons chosen: bit 3 admits Dione, but Tethys is bit 2.
  EXPECT_EQ(almanacRows({occultation}, points, 1u << 3, pairOnly).size(), 0u);  // Tethys out
  EXPECT_EQ(almanacRows({occultation}, points, 1u << 5, ~0u).size(), 1u);       // Titan's alone
}

TEST(AlmanacTable, KindsAndMoonsOnTheCommandLine) {
  // The list mixes a capitalised name, a lower-case one and an index; 1 is Enceladus, counting
  // from Mimas at 0.
  const std::vector<std::string> text = lines(
      output(with(kLisbonNight, {"--kinds", "elongation,pair", "--moons", "Dione,tethys,1"})));
  // The header and at least two rows, so that the loop below has something to check.
  ASSERT_GE(text.size(), 3u);
  for (size_t i = 1; i < text.size(); ++i) {
    const Row row = splitCsv(text[i]);
    EXPECT_TRUE(row[4] == "elongation" || row[4] == "pair") << text[i];
    // Three chosen moons can form three pairs, each named with the lower index first.
    EXPECT_TRUE(row[3] == "Dione" || row[3] == "Tethys" || row[3] == "Enceladus" ||
                row[3] == "Enceladus-Tethys" || row[3] == "Tethys-Dione" ||
                row[3] == "Enceladus-Dione")
        << text[i];
  }
  struct Bad {
    std::vector<std::string> args;
    const char* message;
  };
  // Messages are compared whole, so rewording an error or adding a kind to its list means changing
  // the text here too.
  const Bad bad[] = {
      {{"--almanac", "--kinds", "elongations"},
       "--kinds: no 'elongations' among disappears, reappears, shadow-enters, shadow-leaves, "
       "transit-starts, transit-ends, elongation, conjunction, pair"},
      {{"--almanac", "--moons", "Titan,,Rhea"},
       "--moons: an empty item among Mimas, Enceladus, Tethys, Dione, Rhea, Titan, Hyperion, "
       "Iapetus, Phoebe (or 0 to 8)"},
      {{"--almanac", "--moons", "9"},
       "--moons: no '9' among Mimas, Enceladus, Tethys, Dione, Rhea, Titan, Hyperion, Iapetus, "
       "Phoebe (or 0 to 8)"},
      {{"--almanac", "--format", "pdf"}, "--format needs csv, text or ics"},
      {{"--almanac", "--pair-arcsec", "0"},
       "--pair-arcsec needs a separation in arc seconds above 0 and at most 3600"},
      {{"--ephemeris", "--format", "text"}, "--format cannot be used with --ephemeris"},
      {{"--events", "--kinds", "pair"}, "--kinds cannot be used with --events"},
      {{"--almanac", "--visible"}, "--visible needs --site LAT,LON[,HEIGHT]"},
  };
  for (const Bad& b : bad) {
    const CommandLineResult parsed = parseCommandLine(b.args);
    EXPECT_FALSE(parsed.ok) << b.message;
    EXPECT_EQ(parsed.error, b.message);
  }
}

// The text form: a line naming the span, then a line a row that begins
// with the local day and time; the Lisbon night of the example.
TEST(AlmanacTable, TextFormReadsAsAnAlmanac) {
  const std::vector<std::string> text =
      lines(output(with(kLisbonNight, {"--format", "text", "--visible"})));
  ASSERT_GE(text.size(), 3u);
  EXPECT_EQ(
      text[0],
      "Saturn's moons from Fri 25 Dec 2026 12:00:00 to Sat 26 Dec 2026 12:00:00 Europe/Lisbon "
      "time, "
      "at 38.72 N 9.14 W");
  // The altitude pattern has no minus sign, so a row with Saturn below the horizon would fail;
  // this is how the effect of --visible is checked.
  const std::regex line(
      "(Mon|Tue|Wed|Thu|Fri|Sat|Sun) [0-9]{1,2} (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
      "[0-2][0-9]:[0-5][0-9]:[0-5][0-9]  [A-Z][a-z]+.* \\(Saturn [0-9.]+ deg up\\)");
  for (size_t i = 1; i < text.size(); ++i) EXPECT_TRUE(std::regex_match(text[i], line)) << text[i];
  EXPECT_NE(std::find(text.begin(), text.end(),
                      "Fri 25 Dec 19:55:57  Mimas reappears from Saturn's shadow (Saturn 49.6 "
                      "deg up)"),
            text.end());
  // The events in words too, each with its start and end.
  const std::vector<std::string> events = lines(
      output({"--events", "--utc", "2026-12-25T12:00", "--days", "1", "--format", "text"}, false));
  // The event table keeps the eclipse whole from 17:56:58, although the almanac joins it to the
  // occultation that began earlier.
  EXPECT_NE(std::find(events.begin(), events.end(),
                      "Fri 25 Dec 17:56:58 to 19:55:57  Mimas in Saturn's shadow"),
            events.end());
}

// In the hour the clocks go back each time shown twice says which it is;
// the others stay as they are.
TEST(AlmanacTable, TextFormNamesTheZoneInTheRepeatedHour) {
  // Six hours from midnight in Berlin. At 01:00 UTC the clocks go from 03:00 CEST back to 02:00
  // CET, so 02:01:55 CEST is 00:01:55 UTC and 02:02:57 CET is 01:02:57 UTC, over an hour later.
  const std::vector<std::string> night = {"--utc", "2026-10-24T22:00", "--days",   "0.25",
                                          "--tz",  "Europe/Berlin",    "--format", "text"};
  const std::vector<std::string> almanac = lines(output(with({"--almanac"}, night)));
  for (const char* row : {"Sun 25 Oct 01:52:25  Mimas starts its transit across Saturn's globe",
                          "Sun 25 Oct 02:01:55 CEST  Mimas's shadow enters Saturn's globe",
                          "Sun 25 Oct 02:02:57 CET  Mimas at inferior conjunction, passing north "
                          "of Saturn's centre by 3.0\"",
                          "Sun 25 Oct 03:09:51  Mimas ends its transit across Saturn's globe"})
    EXPECT_NE(std::find(almanac.begin(), almanac.end(), row), almanac.end()) << row;
  const std::vector<std::string> events = lines(output(with({"--events"}, night), false));
  // The zone is decided for each time by itself: the start lies in the repeated hour and is
  // marked, the end at 03:15:06 is not.
  EXPECT_NE(std::find(events.begin(), events.end(),
                      "Sun 25 Oct 02:01:55 CEST to 03:15:06  Mimas's shadow on Saturn's globe"),
            events.end());
}

// --- the calendar form --------------------------------------------------------

TEST(IcsForm, LinesFoldedAt75OctetsWithoutSplittingACharacter) {
  struct Case {
    std::string line, folded;
  };
  const std::string a75(75, 'a'), a74(74, 'a'), b(10, 'b');
  const std::string degree = "\xC2\xB0";  // a two-octet character
  // The space that opens a continuation counts towards its 75 octets, leaving 74 for text, so 75 +
  // 74 + 1 octets take three lines. In the last case the degree sign would fill octets 75 and 76,
  // so the cut moves before it.
  const Case cases[] = {
      {"SUMMARY:short", "SUMMARY:short\r\n"},
      {a75, a75 + "\r\n"},
      {a75 + "b", a75 + "\r\n b\r\n"},
      {a75 + a74 + "c", a75 + "\r\n " + a74 + "\r\n c\r\n"},
      {a74 + degree + "x", a74 + "\r\n " + degree + "x\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(icsLine(c.line), c.folded) << c.line;
  EXPECT_EQ(icsText("a,b;c\\d\ne"), "a\\,b\\;c\\\\d\\ne");
  // Julian days begin at noon: 0.3305208334 of a day is 28557 s, or 7:55:57, which gives 19:55:57.
  EXPECT_EQ(icsTime(2461400.3305208334), "20261225T195557Z");
}

// The Lisbon night as an iCalendar file: CRLF everywhere, no line over 75
// octets, one VEVENT a row with UID, DTSTAMP, DTSTART, SUMMARY and
// DESCRIPTION; the events' form has DTEND too. A calendar parser reads it.
TEST(IcsForm, TheAlmanacAndTheEventsAsCalendars) {
  for (bool almanac : {true, false}) {
    const std::string ics = almanac ? output(with(kLisbonNight, {"--format", "ics", "--visible"}))
                                    : output({"--events", "--utc", "2026-12-25T12:00", "--days",
                                              "1", "--format", "ics", "--site", "38.72,-9.14"},
                                             false);
    // Also keeps size() - 15 below from wrapping round on a short or empty text.
    ASSERT_GT(ics.size(), 100u);
    EXPECT_EQ(ics.substr(0, 17), "BEGIN:VCALENDAR\r\n");
    EXPECT_EQ(ics.substr(ics.size() - 15), "END:VCALENDAR\r\n");
    size_t events = 0, ends = 0;
    for (size_t start = 0, end; (end = ics.find('\n', start)) != std::string::npos;
         start = end + 1) {
      // An empty line would leave no character before the newline for the next check to read.
      ASSERT_GT(end, start);
      EXPECT_EQ(ics[end - 1], '\r');
      // The length leaves out both CR and LF.
      EXPECT_LE(end - 1 - start, 75u);
      const std::string line = ics.substr(start, end - 1 - start);
      events += line == "BEGIN:VEVENT";
      // Searching backwards from position 0 can match only at the start of the line, so this tests
      // for a prefix.
      ends += line.rfind("DTEND:", 0) == 0;
    }
    EXPECT_GE(events, 3u);
    // The almanac's rows are moments and carry no DTEND; the events of this span each have one.
    EXPECT_EQ(ends, almanac ? 0 : events);

    const char* python = std::getenv("ICS_PYTHON");
    const std::string interpreter = python ? python : "/usr/bin/python3";
    // A non-zero status means that the interpreter or the module is absent. Just the outside check
    // is skipped then; the checks above have already run.
    if (std::system((interpreter + " -c 'import icalendar' 2>/dev/null").c_str()) != 0) {
      std::printf("no Python icalendar: the parser's check left out\n");
      continue;
    }
    const std::string path = testing::TempDir() + "almanac_test.ics";
    // Binary mode keeps the CRLFs as they are, and the unnamed stream closes at the end of the
    // statement, so the file is complete before Python opens it.
    std::ofstream(path, std::ios::binary) << ics;
    // The script sits in single quotes for the shell, so it must contain none itself. A failed
    // assert makes Python exit non-zero, and the last line prints the event count into the .out
    // file.
    const std::string check =
        interpreter +
        " -c 'import sys, icalendar\n"
        "c = icalendar.Calendar.from_ical(open(sys.argv[1], \"rb\").read())\n"
        "ev = c.walk(\"VEVENT\")\n"
        "assert c[\"VERSION\"] == \"2.0\" and c[\"PRODID\"]\n"
        "for e in ev:\n"
        "    for k in (\"UID\", \"DTSTAMP\", \"DTSTART\", \"SUMMARY\", \"DESCRIPTION\"): assert k "
        "in "
        "e, k\n"
        "    assert e[\"DTSTART\"].dt.tzinfo is not None\n"
        "    assert \"DTEND\" not in e or e[\"DTEND\"].dt > e[\"DTSTART\"].dt\n"
        "assert len(set(e[\"UID\"] for e in ev)) == len(ev)\n"
        "print(len(ev))' " +
        path + " > " + path + ".out";
    ASSERT_EQ(std::system(check.c_str()), 0);
    std::ifstream in(path + ".out");
    size_t parsed = 0;
    in >> parsed;
    // The parser must find as many events as the plain count of BEGIN:VEVENT lines.
    EXPECT_EQ(parsed, events);
  }
}

}  // namespace

}  // namespace saturnchart
