/*
 * Turns the program's arguments into one CommandLine, or into the first error found. A single pass
 * reads the options in order, checks and stores their values, and notes which run modes each
 * option allows. Rules that involve several options wait until the pass is over, because the mode
 * option may come after those it governs. Defaults that depend on the mode are filled in there as
 * well.
 */
#include "app/command_line.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/key_script.h"

namespace saturnchart {

namespace {

// Reads the text as one finite decimal number and writes out only on success, so a refused word
// leaves the caller's value alone.
bool parseDouble(const std::string& text, double& out) {
  if (text.empty()) return false;
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(begin, &end);
  // The conversion must end at the full length, so 12abc, which stops after 2 of 5 characters, is
  // refused. ERANGE refuses 1e999; errno is cleared beforehand because strtod does not reset it on
  // success.
  if (end != begin + text.size() || errno == ERANGE || !std::isfinite(value)) return false;
  // By itself strtod skips leading blanks and reads 0x10 as 16, so such spellings are refused by
  // their characters.
  for (char c : text)
    if (c == ' ' || c == '\t' || c == '\n' || c == 'x' || c == 'X' || c == 'n' || c == 'N')
      return false;  // no blanks, hex or nan/inf words
  out = value;
  return true;
}

// Checks every character first, since strtol would stop quietly at one it cannot use. The limit of
// 18 characters keeps the value within a 64-bit long.
bool parseWhole(const std::string& text, long& out) {
  if (text.empty() || text.size() > 18) return false;
  size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
  if (i == text.size()) return false;
  for (size_t k = i; k < text.size(); ++k)
    if (text[k] < '0' || text[k] > '9') return false;
  out = std::strtol(text.c_str(), nullptr, 10);
  return true;
}

// Reads exactly count digits from index at, so 07 gives 7. A sign is refused, which means the
// result is never negative.
bool digitsAt(const std::string& s, size_t at, size_t count, int& out) {
  if (at + count > s.size()) return false;
  int value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    value = value * 10 + (s[i] - '0');
  }
  out = value;
  return true;
}

// YYYY-MM-DDTHH:MM[:SS]; the year may carry a sign and more digits.
bool parseUtc(const std::string& text, UtcInstant& out) {
  size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) negative = text[pos++] == '-';
  size_t yearStart = pos;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
  if (pos - yearStart < 4 || pos - yearStart > 7) return false;
  const double year = std::strtod(text.substr(yearStart, pos - yearStart).c_str(), nullptr);
  int month, day, hour, minute, second = 0;
  // The part -MM-DDTHH:MM takes 12 characters: for 2024-03-05T06:07 pos is 4 and the size of 16
  // just suffices. This also keeps the direct indexing below within the text.
  if (text.size() < pos + 12) return false;
  if (text[pos] != '-' || !digitsAt(text, pos + 1, 2, month) || text[pos + 3] != '-' ||
      !digitsAt(text, pos + 4, 2, day) || (text[pos + 6] != 'T' && text[pos + 6] != 't') ||
      !digitsAt(text, pos + 7, 2, hour) || text[pos + 9] != ':' ||
      !digitsAt(text, pos + 10, 2, minute))
    return false;
  pos += 12;
  // Anything after the minutes has to be a colon and two digits that end the text; without them
  // second stays 0.
  if (pos < text.size()) {
    if (text[pos] != ':' || !digitsAt(text, pos + 1, 2, second) || pos + 3 != text.size())
      return false;
  }
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59)
    return false;
  out.year = negative ? -year : year;
  out.month = month;
  out.day = day;
  out.hour = hour;
  out.minute = minute;
  out.second = second;
  return true;
}

}  // namespace

// Packs a time of day into one number as hours.MMSS: 6:07:08 is printed as 6.0708 and read back.
// Without the zero padding it would become 6.78.
double utcPackedTime(const UtcInstant& utc) {
  char text[32];
  std::snprintf(text, sizeof text, "%d.%02d%02d", utc.hour, utc.minute, utc.second);
  return std::strtod(text, nullptr);
}

std::string usageText() {
  return "usage: saturnchart [--zoom K] [--rate N] [--model spec|tass] [START]\n"
         "       saturnchart --headless [--type KEYS] [--at N:KEYS]... [--steps N]\n"
         "                   [--png FILE] [--screen-text FILE|-] [--model spec|tass] [START]\n"
         "         START: --jd JD | --utc YYYY-MM-DDTHH:MM[:SS] | --now, with\n"
         "                [--step SECONDS] (default 60) [--south-up]: start the chart\n"
         "                there without the dialogue (ESC still opens it)\n"
         "         --mirror: east-west mirrored, as a star diagonal shows it\n"
         "         --one-thread: no second thread for the moons of unpaced runs\n"
         "       saturnchart --ephemeris [--jd JD | --utc YYYY-MM-DDTHH:MM[:SS] | --now]\n"
         "                   [--count N] [--step SECONDS] [--model spec|tass] [--tt]\n"
         "       saturnchart --events [--jd JD | --utc YYYY-MM-DDTHH:MM[:SS] | --now]\n"
         "                   [--days N] [--model tass|spec]\n"
         "       saturnchart --track [--jd JD | --utc YYYY-MM-DDTHH:MM[:SS] | --now]\n"
         "                   [--days N] [--width-arcsec W] --png FILE [--model tass|spec]\n"
         "       saturnchart --help\n"
         "KEYS: characters typed; \\r Enter, \\e ESC, \\b Backspace, \\\\ backslash, \\xHH any "
         "code.\n"
         "Settings files EYEPIECE.TXT and OBJFL.TXT are read from the current directory.\n";
}

namespace {

// The modes an option belongs to, as bits of RunMode.
constexpr unsigned bit(RunMode mode) { return 1u << static_cast<unsigned>(mode); }
constexpr unsigned kChart = bit(RunMode::Window) | bit(RunMode::Headless);
// BEGIN observer tools
constexpr unsigned kObserverTools = bit(RunMode::Events) | bit(RunMode::Track);
constexpr double kMaxSpanDays = 3660;
// END observer tools

const char* modeOption(RunMode mode) {
  // Names the mode as the user typed it, for error messages. The window has no option of its own
  // and takes the default branch.
  switch (mode) {
    case RunMode::Headless:
      return "--headless";
    case RunMode::Ephemeris:
      return "--ephemeris";
    case RunMode::Events:
      return "--events";  // observer tools
    case RunMode::Track:
      return "--track";  // observer tools
    default:
      return "the window";
  }
}

}  // namespace

CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
  CommandLineResult result;
  CommandLine& cl = result.commandLine;
  // Lets a branch end the parse with a message. Values stored by earlier options stay in the
  // returned command line, so ok has to be tested first.
  auto fail = [&](const std::string& message) {
    result.ok = false;
    result.error = message;
    return result;
  };
  bool help = false;
  std::vector<RunMode> modesNamed;
  // Options seen, with the modes each one may be used in.
  std::vector<std::pair<std::string, unsigned>> optionsSeen;
  bool sawInstant = false, sawStep = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument as this option's value and moves i past it, so the loop does not
    // read it as an option. Leading dashes make no difference: --png --tt names a file --tt.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    // arg refers to the option itself, not to whatever i points at, so the name is still right
    // after value has moved i.
    auto belongsTo = [&](unsigned modes) { optionsSeen.emplace_back(arg, modes); };
    // Lets one start instant through; a second is refused even when it repeats the same option.
    auto instant = [&]() {
      if (sawInstant) return false;
      sawInstant = true;
      belongsTo(kChart | bit(RunMode::Ephemeris) | kObserverTools);
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      help = true;
    } else if (arg == "--headless") {
      modesNamed.push_back(RunMode::Headless);
    } else if (arg == "--ephemeris") {
      modesNamed.push_back(RunMode::Ephemeris);
      // BEGIN observer tools
    } else if (arg == "--events") {
      modesNamed.push_back(RunMode::Events);
    } else if (arg == "--track") {
      modesNamed.push_back(RunMode::Track);
    } else if (arg == "--days") {
      if (!value(v) || !parseDouble(v, cl.days) || !(cl.days > 0) || cl.days > kMaxSpanDays)
        return fail("--days needs a number of days above 0 and at most 3660");
      belongsTo(kObserverTools);
    } else if (arg == "--width-arcsec") {
      if (!value(v) || !parseDouble(v, cl.widthArcsec) || !(cl.widthArcsec > 0) ||
          cl.widthArcsec > 1e6)
        return fail("--width-arcsec needs a width in arc seconds above 0 and at most 1000000");
      belongsTo(bit(RunMode::Track));
      // END observer tools
    } else if (arg == "--zoom") {
      long k;
      if (!value(v) || !parseWhole(v, k) || k < 1 || k > 16)
        return fail("--zoom needs a whole factor from 1 to 16");
      cl.zoom = static_cast<int>(k);
      belongsTo(bit(RunMode::Window));
    } else if (arg == "--rate") {
      if (!value(v) || !parseDouble(v, cl.rate) || cl.rate < 0 || cl.rate > 1e9)
        return fail("--rate needs a number of steps per second, 0 or more");
      belongsTo(bit(RunMode::Window));
    } else if (arg == "--model") {
      if (!value(v) || (v != "spec" && v != "tass")) return fail("--model needs spec or tass");
      // The model records no modes, so it is accepted in all of them. modelGiven tells an explicit
      // spec from the default, which matters for --events and --track below.
      cl.model = v == "tass" ? ModelChoice::Tass : ModelChoice::Spec;
      cl.modelGiven = true;
    } else if (arg == "--type") {
      if (!value(v)) return fail("--type needs KEYS");
      const KeyScript script = parseKeyScript(v);
      if (!script.ok()) return fail("--type: " + script.error);
      // Repeated --type options add up: --type a --type b types the keys of ab.
      cl.typedKeys.insert(cl.typedKeys.end(), script.keys.begin(), script.keys.end());
      belongsTo(bit(RunMode::Headless));
    } else if (arg == "--at") {
      if (!value(v)) return fail("--at needs N:KEYS");
      const StepKeysParse parsed = parseStepKeys(v);
      if (!parsed.ok()) return fail("--at: " + parsed.error);
      cl.timedKeys.push_back(parsed.stepKeys);
      belongsTo(bit(RunMode::Headless));
    } else if (arg == "--steps") {
      long n;
      if (!value(v) || !parseWhole(v, n) || n < 1)
        return fail("--steps needs a whole number 1 or more");
      cl.stepLimit = static_cast<double>(n);
      belongsTo(bit(RunMode::Headless));
    } else if (arg == "--png") {
      if (!value(v) || v.empty()) return fail("--png needs a FILE");
      cl.pngPath = v;
      belongsTo(bit(RunMode::Headless) | bit(RunMode::Track));
    } else if (arg == "--screen-text") {
      if (!value(v) || v.empty()) return fail("--screen-text needs a FILE or -");
      cl.screenTextPath = v;
      belongsTo(bit(RunMode::Headless));
    } else if (arg == "--jd") {
      if (!value(v) || !parseDouble(v, cl.julianDay)) return fail("--jd needs a Julian day number");
      if (!instant()) return fail("--jd: give only one of --jd, --utc and --now");
      cl.instant = InstantSource::JulianDay;
    } else if (arg == "--utc") {
      if (!value(v) || !parseUtc(v, cl.utc))
        return fail("--utc needs YYYY-MM-DDTHH:MM[:SS], got '" + v + "'");
      if (!instant()) return fail("--utc: give only one of --jd, --utc and --now");
      cl.instant = InstantSource::Utc;
    } else if (arg == "--now") {
      if (!instant()) return fail("--now: give only one of --jd, --utc and --now");
      cl.instant = InstantSource::Now;
    } else if (arg == "--count") {
      if (!value(v) || !parseWhole(v, cl.count) || cl.count < 1 || cl.count > 100000000)
        return fail("--count needs a whole number from 1 to 100000000");
      belongsTo(bit(RunMode::Ephemeris));
    } else if (arg == "--step") {
      if (!value(v) || !parseDouble(v, cl.stepSeconds))
        return fail("--step needs a number of seconds");
      sawStep = true;
      belongsTo(kChart | bit(RunMode::Ephemeris));
    } else if (arg == "--south-up") {
      cl.southUp = true;
      belongsTo(kChart);
    } else if (arg == "--mirror") {
      cl.mirror = true;
      belongsTo(kChart);
    } else if (arg == "--one-thread") {
      cl.oneThread = true;
      belongsTo(kChart);
    } else if (arg == "--tt") {
      cl.tt = true;
      belongsTo(bit(RunMode::Ephemeris));
    } else {
      return fail("unknown argument '" + arg + "'");
    }
  }
  // Help skips the mode checks below, but an option refused inside the loop has already returned
  // its error.
  if (help) {
    cl.mode = RunMode::Help;
    result.ok = true;
    return result;
  }
  // Naming the same mode twice counts as two and is refused too.
  if (modesNamed.size() > 1)
    return fail("give only one of --headless, --ephemeris, --events and --track");
  cl.mode = modesNamed.empty() ? RunMode::Window : modesNamed.front();
  // The mask of each recorded option must contain the chosen mode. For --zoom 2 --headless the
  // mask holds the Window bit alone, so the error says that --zoom cannot be used with --headless.
  for (const auto& [option, modes] : optionsSeen)
    if (!(modes & bit(cl.mode)))
      return fail(option + " cannot be used with " + modeOption(cl.mode));
  // BEGIN observer tools
  if (cl.mode == RunMode::Events || cl.mode == RunMode::Track) {
    // These modes use Tass unless a model was named, so an explicit --model spec is kept.
    if (!cl.modelGiven) cl.model = ModelChoice::Tass;
    if (cl.mode == RunMode::Track && cl.pngPath.empty()) return fail("--track needs --png FILE");
  }
  // END observer tools
  if (cl.tt && cl.model != ModelChoice::Tass)
    return fail(
        "--tt needs --model tass (the built-in model makes no difference between UT and TT)");
  // The ephemeris, events and track modes take an instant too, but only the chart modes use it to
  // skip the dialogue.
  cl.startDirectly = sawInstant && (cl.mode == RunMode::Window || cl.mode == RunMode::Headless);
  // Outside the ephemeris mode a step that was not given becomes 60 seconds; the ephemeris mode
  // keeps the value CommandLine began with.
  if (cl.mode != RunMode::Ephemeris && !sawStep) cl.stepSeconds = 60;
  // The ephemeris mode may have a step without an instant, hence the exemption. --south-up cannot
  // get here in that mode, because its mask has already refused it.
  if ((sawStep || cl.southUp) && !cl.startDirectly && cl.mode != RunMode::Ephemeris)
    return fail("--step and --south-up need a start instant (--jd, --utc or --now)");
  result.ok = true;
  return result;
}

}  // namespace saturnchart
