// SPDX-License-Identifier: GPL-3.0-or-later
// The options of the command line, one row each: the name, the modes it may
// be used in, how its word is read, what the usage text says of it. The
// parser (command_line.cpp) walks the command line over this table and the
// usage text (usage_text.cpp) is made from it.
#pragma once
#include <string>
#include <vector>

#include "command_line/command_line.h"

namespace saturnchart {

// The modes an option belongs to, as bits of RunMode.
constexpr unsigned modeBit(RunMode mode) { return 1u << static_cast<unsigned>(mode); }
constexpr unsigned kWindowMode = modeBit(RunMode::Window);
constexpr unsigned kHeadlessMode = modeBit(RunMode::Headless);
constexpr unsigned kEphemerisMode = modeBit(RunMode::Ephemeris);
constexpr unsigned kEventsMode = modeBit(RunMode::Events);
constexpr unsigned kTrackMode = modeBit(RunMode::Track);
constexpr unsigned kAlmanacMode = modeBit(RunMode::Almanac);
constexpr unsigned kStarsMode = modeBit(RunMode::Stars);
constexpr unsigned kChartModes = kWindowMode | kHeadlessMode;
constexpr unsigned kObserverToolModes = kEventsMode | kTrackMode | kAlmanacMode;
constexpr unsigned kTableModes = kEphemerisMode | kObserverToolModes | kStarsMode;
constexpr unsigned kEveryMode = kChartModes | kTableModes;  // all but the help and --identify
constexpr unsigned kIdentifyMode = modeBit(RunMode::Identify);

// A reading of the command line in progress: what the parsers fill in.
struct OptionReading {
  CommandLine& commandLine;
  std::string why;  // a parser's own message when it refuses its word
};

// Reads an option's word (empty for a switch) into the reading; false when
// the word is refused. The message is then why, after the option's name
// ("--type: ..."), or, when why stays empty, what the option needs
// ("--zoom needs a whole factor from 1 to 16").
using OptionParser = bool (*)(const std::string& word, OptionReading& reading);

// Options of which a command line gives at most one. Where a mode takes them
// without listing them in its synopsis, the usage shows the group by its
// label ("[START]") and a note explains it.
struct OptionGroup {
  const char* label;  // "START"
  const char* help;   // the note after "START: ALTERNATIVES, " (may hold line breaks)
};

// One row of the table. Made by chaining, as
//   option("--zoom", "K", kWindowMode).needs("a whole factor from 1 to 16").reads(...)
struct OptionRow {
  const char* name = "";           // as typed: "--zoom"
  const char* alias = nullptr;     // a second spelling ("-h"), not in the usage
  const char* argument = nullptr;  // the word in the usage ("K"); nullptr: a switch
  unsigned modes = 0;              // the modes it may be used in
  unsigned listed = 0;             // the modes whose synopsis lists it
  unsigned required = 0;           // the modes that cannot go without it
  bool repeats = false;            // listed as "[--at N:KEYS]..."
  bool namesMode = false;          // the option names the mode of the run
  RunMode mode = RunMode::Window;  // that mode
  const OptionGroup* group = nullptr;
  const char* need = "";        // what its word must be, after "--zoom needs "
  bool quotesWord = false;      // that message ends with ", got 'WORD'"
  OptionParser read = nullptr;  // nullptr: a switch with nothing to set
  const char* help = "";        // its note in the usage text, "" for none
  // Its word in the usage of a mode, when that depends on the mode.
  const char* (*argumentIn)(RunMode mode) = nullptr;

  OptionRow& listedIn(unsigned m) {
    listed = m;
    return *this;
  }
  OptionRow& requiredIn(unsigned m) {
    required = m;
    return *this;
  }
  OptionRow& repeated() {
    repeats = true;
    return *this;
  }
  OptionRow& aka(const char* spelling) {
    alias = spelling;
    return *this;
  }
  OptionRow& oneOf(const OptionGroup& g) {
    group = &g;
    return *this;
  }
  OptionRow& needs(const char* text) {
    need = text;
    return *this;
  }
  OptionRow& quotingTheWord() {
    quotesWord = true;
    return *this;
  }
  OptionRow& reads(OptionParser parser) {
    read = parser;
    return *this;
  }
  OptionRow& helps(const char* text) {
    help = text;
    return *this;
  }
  OptionRow& shownAs(const char* (*wordIn)(RunMode)) {
    argumentIn = wordIn;
    return *this;
  }
};

// An option taking a word (argument non-null) or a switch (nullptr), listed
// in the synopsis of every mode it belongs to unless listedIn says otherwise.
inline OptionRow option(const char* name, const char* argument, unsigned modes) {
  OptionRow row;
  row.name = name;
  row.argument = argument;
  row.modes = row.listed = modes;
  return row;
}

// An option naming the mode of the run: "--headless".
inline OptionRow modeOption(const char* name, RunMode mode) {
  OptionRow row = option(name, nullptr, modeBit(mode));
  row.namesMode = true;
  row.mode = mode;
  return row;
}

// Every option, in the order the synopses list them.
const std::vector<OptionRow>& optionTable();

// The model a mode computes with unless --model says otherwise.
ModelChoice defaultModel(RunMode mode);

// "--headless", or "the window" for the mode no option names.
std::string modeName(RunMode mode);

// "A, B and C" (or with another last joint).
std::string joinNames(const std::vector<std::string>& names, const char* lastJoint);

// The names of the options of a group, in table order.
std::vector<std::string> groupNames(const OptionGroup& group);

}  // namespace saturnchart
