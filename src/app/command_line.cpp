#include "app/command_line.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/key_script.h"

namespace {

bool parseDouble(const std::string& text, double& out) {
  if (text.empty()) return false;
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(begin, &end);
  if (end != begin + text.size() || errno == ERANGE || !std::isfinite(value)) return false;
  for (char c : text)
    if (c == ' ' || c == '\t' || c == '\n' || c == 'x' || c == 'X' || c == 'n' || c == 'N')
      return false;  // no blanks, hex or nan/inf words
  out = value;
  return true;
}

bool parseWhole(const std::string& text, long& out) {
  if (text.empty() || text.size() > 18) return false;
  size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
  if (i == text.size()) return false;
  for (size_t k = i; k < text.size(); ++k)
    if (text[k] < '0' || text[k] > '9') return false;
  out = std::strtol(text.c_str(), nullptr, 10);
  return true;
}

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
  if (text.size() < pos + 12) return false;
  if (text[pos] != '-' || !digitsAt(text, pos + 1, 2, month) || text[pos + 3] != '-' ||
      !digitsAt(text, pos + 4, 2, day) || (text[pos + 6] != 'T' && text[pos + 6] != 't') ||
      !digitsAt(text, pos + 7, 2, hour) || text[pos + 9] != ':' ||
      !digitsAt(text, pos + 10, 2, minute))
    return false;
  pos += 12;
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

double utcPackedTime(const UtcInstant& utc) {
  char text[32];
  std::snprintf(text, sizeof text, "%d.%02d%02d", utc.hour, utc.minute, utc.second);
  return std::strtod(text, nullptr);
}

std::string usageText() {
  return "usage: saturnchart [--zoom K] [--rate N] [--model spec|tass]\n"
         "       saturnchart --headless [--type KEYS] [--at N:KEYS]... [--steps N]\n"
         "                   [--png FILE] [--screen-text FILE|-] [--model spec|tass]\n"
         "       saturnchart --ephemeris [--jd JD | --utc YYYY-MM-DDTHH:MM[:SS]]\n"
         "                   [--count N] [--step SECONDS] [--model spec|tass] [--tt]\n"
         "       saturnchart --help\n"
         "KEYS: characters typed; \\r Enter, \\e ESC, \\b Backspace, \\\\ backslash, \\xHH any code.\n"
         "Settings files EYEPIECE.TXT and OBJFL.TXT are read from the current directory.\n";
}

CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
  CommandLineResult result;
  CommandLine& cl = result.commandLine;
  auto fail = [&](const std::string& message) {
    result.ok = false;
    result.error = message;
    return result;
  };
  bool headless = false, ephemeris = false, help = false;
  bool sawInstant = false, sawHeadlessOption = false, sawTableOption = false,
       sawWindowOption = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      help = true;
    } else if (arg == "--headless") {
      headless = true;
    } else if (arg == "--ephemeris") {
      ephemeris = true;
    } else if (arg == "--zoom") {
      long k;
      if (!value(v) || !parseWhole(v, k) || k < 1 || k > 16)
        return fail("--zoom needs a whole factor from 1 to 16");
      cl.zoom = static_cast<int>(k);
      sawWindowOption = true;
    } else if (arg == "--rate") {
      if (!value(v) || !parseDouble(v, cl.rate) || cl.rate < 0)
        return fail("--rate needs a number of steps per second, 0 or more");
      sawWindowOption = true;
    } else if (arg == "--model") {
      if (!value(v) || (v != "spec" && v != "tass")) return fail("--model needs spec or tass");
      cl.model = v == "tass" ? ModelChoice::Tass : ModelChoice::Spec;
    } else if (arg == "--type") {
      if (!value(v)) return fail("--type needs KEYS");
      const KeyScript script = parseKeyScript(v);
      if (!script.ok()) return fail("--type: " + script.error);
      cl.typedKeys.insert(cl.typedKeys.end(), script.keys.begin(), script.keys.end());
      sawHeadlessOption = true;
    } else if (arg == "--at") {
      if (!value(v)) return fail("--at needs N:KEYS");
      const StepKeysParse parsed = parseStepKeys(v);
      if (!parsed.ok()) return fail("--at: " + parsed.error);
      cl.timedKeys.push_back(parsed.stepKeys);
      sawHeadlessOption = true;
    } else if (arg == "--steps") {
      long n;
      if (!value(v) || !parseWhole(v, n) || n < 1) return fail("--steps needs a whole number 1 or more");
      cl.stepLimit = static_cast<double>(n);
      sawHeadlessOption = true;
    } else if (arg == "--png") {
      if (!value(v) || v.empty()) return fail("--png needs a FILE");
      cl.pngPath = v;
      sawHeadlessOption = true;
    } else if (arg == "--screen-text") {
      if (!value(v) || v.empty()) return fail("--screen-text needs a FILE or -");
      cl.screenTextPath = v;
      sawHeadlessOption = true;
    } else if (arg == "--jd") {
      if (!value(v) || !parseDouble(v, cl.julianDay)) return fail("--jd needs a Julian day number");
      if (sawInstant) return fail("--jd: give only one of --jd and --utc");
      cl.instant = InstantSource::JulianDay;
      sawInstant = true;
      sawTableOption = true;
    } else if (arg == "--utc") {
      if (!value(v) || !parseUtc(v, cl.utc))
        return fail("--utc needs YYYY-MM-DDTHH:MM[:SS], got '" + v + "'");
      if (sawInstant) return fail("--utc: give only one of --jd and --utc");
      cl.instant = InstantSource::Utc;
      sawInstant = true;
      sawTableOption = true;
    } else if (arg == "--count") {
      if (!value(v) || !parseWhole(v, cl.count) || cl.count < 1 || cl.count > 100000000)
        return fail("--count needs a whole number from 1 to 100000000");
      sawTableOption = true;
    } else if (arg == "--step") {
      if (!value(v) || !parseDouble(v, cl.stepSeconds)) return fail("--step needs a number of seconds");
      sawTableOption = true;
    } else if (arg == "--tt") {
      cl.tt = true;
      sawTableOption = true;
    } else {
      return fail("unknown argument '" + arg + "'");
    }
  }
  if (cl.tt && cl.model != ModelChoice::Tass)
    return fail("--tt needs --model tass (the built-in model makes no difference between UT and TT)");
  if (help) {
    cl.mode = RunMode::Help;
  } else if (headless && ephemeris) {
    return fail("--headless and --ephemeris cannot be combined");
  } else if (ephemeris) {
    if (sawHeadlessOption || sawWindowOption) return fail("--ephemeris takes no window or headless options");
    cl.mode = RunMode::Ephemeris;
  } else if (headless) {
    if (sawTableOption || sawWindowOption) return fail("--headless takes no table or window options");
    cl.mode = RunMode::Headless;
  } else {
    if (sawHeadlessOption) return fail("--type, --at, --steps, --png and --screen-text need --headless");
    if (sawTableOption) return fail("--jd, --utc, --count, --step and --tt need --ephemeris");
    cl.mode = RunMode::Window;
  }
  result.ok = true;
  return result;
}
