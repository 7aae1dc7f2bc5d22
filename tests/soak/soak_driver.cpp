// SPDX-License-Identifier: GPL-3.0-or-later
// Soak test: the whole program in-process, driven by a seeded pseudo-random
// key script, for a given number of animation steps.
//
//   saturnchart_soak [--steps N] [--seed S] [--model spec|tass] [--max-zoom K] [--lookahead]
//
// The script uses every command: runs of Z and M and of F and S, B, T, G,
// R, the eyepiece menu with listed, unusable and unlisted letters, pauses
// ended by any key, and ESC with a new start from the dialogue — wrong keys
// at its first question, malformed lines ("Redo from start"), starts outside
// the years the chart covers (years -100000 and 100000, Julian days of
// 1e300), Julian day 0, and steps of 0, negative, tiny and 10^12 seconds.
// Q at the first question is answered by a new dialogue, as a user starting
// the program again would.
//
// After every step the screen text is checked: no "nan" or "inf" in any
// case, nothing but printable characters, a status line; the clock, step and
// scale stay finite, and the time stays in the years the chart covers. The
// program must never wait for a key the script did not give. Any failure
// prints the screen and ends with status 1.
//
// With --lookahead the moons of the light steps come from the second thread
// of unpaced runs where it has computed them, and every step's moons are
// checked bit for bit against the moons computed in place.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/constants.h"
#include "calendar/calendar.h"
#include "chart/chart_core.h"
#include "chart/host.h"
#include "chart/moon_lookahead.h"
#include "chart/moon_step.h"
#include "chart/program_state.h"
#include "chart/start_dialogue.h"
#include "chart/step_loop.h"
#include "common/moon_bits.h"
#include "display/screen.h"
#include "settings/settings_files.h"
#include "settings/text_file.h"

using namespace saturnchart;

namespace {

// The eyepieces of the soak: two usable, three that are refused (focal
// length 0, field 0, negative focal length), one of very high power, and a
// label with a comma in quotes.
constexpr const char* kEyepieceFile =
    "6\r\n"
    "\"Plossl 25, 50 deg\",50,25\r\n"
    "Wide 9mm,82,9\r\n"
    "Zero focal,50,0\r\n"
    "Blind,0,10\r\n"
    "Backwards,40,-5\r\n"
    "Pinhole,50,0.01\r\n";
constexpr const char* kFocalLengthFile = "80\r\n";
constexpr int kUsableEyepieces[] = {0, 1, 5};
constexpr int kRefusedEyepieces[] = {2, 3, 4};

struct SoakFailure {
  std::string what;
};

struct Options {
  double steps = 1000000;
  unsigned long long seed = 1;
  ModelChoice model = ModelChoice::Spec;
  int maxZoom = 60;  // doublings of the scale above the initial one the script goes to
  bool lookahead = false;
};

class SoakScript {
 public:
  SoakScript(const Options& options, ProgramState& state)
      : options_(options), state_(state), random_(options.seed) {}

  // The first dialogue's answers.
  void start(Platform& platform) { queueDialogue(platform); }

  void afterStatusLine(Platform& platform, double stepCount) {
    checkState(stepCount);
    if (options_.lookahead) checkMoons();
    if (!platform.keyboard.queue.empty() || stepCount < nextAction_) return;
    queueAction(platform);
    nextAction_ = stepCount + gap();
  }

  // True when the soak has run its steps.
  bool afterKeyHandling(Platform& platform, double stepCount) {
    checkScreen(platform.screen);
    return stepCount >= options_.steps;
  }

  void report(double seconds) const {
    std::printf(
        "soak: %.0f steps in %.1f s, seed %llu: %ld actions, %ld dialogues (%ld starts refused "
        "as out of range), %ld eyepiece choices, %ld held steps, zoom from %.0f to %.0f "
        "doublings; ok\n",
        state_.clock.stepCount, seconds, options_.seed, actions_, dialogues_, refusedStarts_,
        eyepieceChoices_, heldSteps_, lowestZoom_, highestZoom_);
    if (options_.lookahead && state_.lookahead) {
      const LookaheadCounts counts = lookaheadCounts(*state_.lookahead);
      std::printf(
          "soak: %ld steps checked against the moons computed in place, %ld of them "
          "from the second thread\n",
          checkedSteps_, counts.taken);
    }
  }

 private:
  // --- random choices --------------------------------------------------------
  double uniform() { return std::uniform_real_distribution<double>(0, 1)(random_); }
  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
  bool chance(double p) { return uniform() < p; }
  template <typename T, size_t N>
  const T& pick(const T (&items)[N]) {
    return items[between(0, int(N) - 1)];
  }

  double gap() {
    if (chance(0.02)) return between(1000, 6000);  // let time run far
    return between(1, 300);
  }

  // --- keys --------------------------------------------------------------------
  static void push(Platform& platform, int key) { platform.keyboard.queue.push_back(key); }
  static void push(Platform& platform, const std::string& keys) {
    for (unsigned char c : keys) platform.keyboard.queue.push_back(c);
  }
  static void repeat(Platform& platform, char key, int times) {
    for (int i = 0; i < times; ++i) push(platform, key);
  }

  // A typed line, sometimes with a slip corrected by Backspace, then Enter.
  void typeLine(Platform& platform, const std::string& text) {
    if (chance(0.2)) {
      push(platform, "9x");
      push(platform, kKeyBackspace);
      push(platform, kKeyBackspace);
    }
    push(platform, text);
    push(platform, kKeyEnter);
  }

  // Zero to two lines that the line input answers with "Redo from start".
  void malformedLines(Platform& platform, int count) {
    static const char* const kMalformed[] = {"abc",   "1,2,3,4", "",      " , ",  "--5",
                                             "1e999", "12 34",   "3.4.5", "0x10", "1e",
                                             ".",     "+",       "7;8"};
    const int n = chance(0.3) ? between(1, 2) : 0;
    for (int i = 0; i < n; ++i) {
      std::string line = pick(kMalformed);
      // For one number, a list of them is malformed too.
      if (count == 1 && chance(0.3)) line = "1,2";
      typeLine(platform, line);
    }
  }

  static std::string number(double x) {
    char text[40];
    std::snprintf(text, sizeof text, "%.10g", x);
    return text;
  }
  // The value the program reads from number(x).
  static double typed(double x) { return std::strtod(number(x).c_str(), nullptr); }

  double year() {
    switch (between(0, 7)) {
      case 0:
        return 2024;
      case 1:
        return -100000;
      case 2:
        return 100000;
      case 3:
        return between(0, 1) ? -50000 : 50000;
      case 4:
        return 1582;
      default:
        return between(-60000, 60000);
    }
  }

  double julianDay() {
    switch (between(0, 6)) {
      case 0:
        return 0;
      case 1:
        return 2451545;
      case 2:
        return chance(0.5) ? 1e300 : -1e300;
      case 3:
        return 2299160.5;
      default:
        return std::floor(uniform() * 4.4e7 - 2.2e7) + 0.25 * between(0, 3);
    }
  }

  double stepSeconds() {
    static const double kSteps[] = {0,      3600,     -3600, 1e12,    -1e12,    60,
                                    -86400, 31557600, 1e-3,  2000000, -2000000, 1e300};
    if (chance(0.3)) return std::floor((uniform() - 0.5) * 2e8);
    return pick(kSteps);
  }

  // ESC's new start, or the first one: wrong keys, then a date or a Julian
  // day (with malformed lines and starts out of range on the way), the step
  // and the orientation.
  void queueDialogue(Platform& platform) {
    ++dialogues_;
    static const int kWrongKeys[] = {'x', kKeyEnter, kKeyEscape, 'P', 'Z', '1', kKeyNoCharacter};
    for (int i = chance(0.2) ? between(1, 3) : 0; i > 0; --i) push(platform, pick(kWrongKeys));
    if (chance(0.03)) {
      // Q ends the dialogue; the driver starts a new one.
      push(platform, chance(0.5) ? 'Q' : 'q');
      queueDialogue(platform);
      return;
    }
    if (chance(0.6)) {
      push(platform, chance(0.5) ? 'D' : 'd');
      for (;;) {
        malformedLines(platform, 3);
        static const double kOddMonths[] = {0, 13, 2.5};
        static const double kOddDays[] = {0, 40, 15.75};
        static const double kOddTimes[] = {0, 25.99, -1.3, 12.3045};
        const double month = typed(chance(0.1) ? pick(kOddMonths) : between(1, 12));
        const double day = typed(chance(0.1) ? pick(kOddDays) : between(1, 28));
        const double y = typed(year());
        typeLine(platform, number(month) + "," + number(day) + "," + number(y));
        malformedLines(platform, 1);
        const double ut =
            typed(chance(0.1) ? pick(kOddTimes) : between(0, 23) + between(0, 59) / 100.0);
        typeLine(platform, number(ut));
        if (chartCoversTime(dateToJulianDay(month, day, y, ut).t)) break;
        ++refusedStarts_;  // "OUT OF RANGE", and the date is asked again
      }
    } else {
      push(platform, chance(0.5) ? 'J' : 'j');
      for (;;) {
        malformedLines(platform, 1);
        const double jd = typed(julianDay());
        typeLine(platform, number(jd));
        if (chartCoversTime((jd - 2451545.0) / 36525)) break;
        ++refusedStarts_;
      }
    }
    malformedLines(platform, 1);
    typeLine(platform, number(stepSeconds()));
    static const int kOrientation[] = {'Y', 'y', 'N', kKeyEnter, 'x'};
    push(platform, pick(kOrientation));
  }

  // Doublings of the scale above the initial scale, as it stands.
  double zoomLevel() const { return std::log2(state_.view.scale / kInitialScale); }

  void queueAction(Platform& platform) {
    ++actions_;
    const int kind = between(0, 99);
    if (kind < 10) {
      // A run of Z (dozens when there is room), or of M when zoomed in deep.
      const double room = options_.maxZoom - zoomLevel();
      if (room >= 1) {
        repeat(platform, 'Z', between(1, std::max(1, std::min(int(room), 36))));
      } else {
        repeat(platform, 'M', between(12, 40));
      }
    } else if (kind < 18) {
      repeat(platform, chance(0.5) ? 'M' : 'm', between(1, 40));
    } else if (kind < 21) {
      push(platform, chance(0.5) ? 'R' : 'r');
    } else if (kind < 33) {
      // F and S, far in both directions; now and then past the range of
      // doubles (F then leaves the step as it is, S ends at 0).
      const int times = chance(0.05) ? between(1050, 1150) : between(1, 80);
      repeat(platform, chance(0.5) ? 'F' : 'S', times);
    } else if (kind < 43) {
      push(platform, chance(0.5) ? 'B' : 'b');
    } else if (kind < 51) {
      push(platform, chance(0.5) ? 'T' : 't');
    } else if (kind < 59) {
      push(platform, chance(0.5) ? 'G' : 'g');
    } else if (kind < 72) {
      queueEyepieceMenu(platform);
    } else if (kind < 84) {
      // A pause; the key that ends it is not carried out, whatever it is.
      static const int kPauseKeys[] = {'P', 'p', ' ', kKeyEnter, 'D', '1', kKeyNoCharacter, 9};
      static const int kEndKeys[] = {kKeyEscape, 'Z', 'M', 'F', 'Q', 'E', ' ', 'x'};
      push(platform, pick(kPauseKeys));
      push(platform, pick(kEndKeys));
    } else {
      push(platform, kKeyEscape);
      queueDialogue(platform);
    }
  }

  // E, then unlisted and unusable letters, then a listed one or ESC.
  void queueEyepieceMenu(Platform& platform) {
    push(platform, chance(0.5) ? 'E' : 'e');
    static const int kUnlisted[] = {'G', 'z', '1', ' ', kKeyEnter, kKeyNoCharacter, 'T', '@'};
    for (int i = chance(0.5) ? between(1, 3) : 0; i > 0; --i) {
      if (chance(0.5)) {
        push(platform, pick(kUnlisted));
      } else {
        const int refused = pick(kRefusedEyepieces);
        push(platform, (chance(0.5) ? 'A' : 'a') + refused);
      }
    }
    if (chance(0.3)) {
      push(platform, kKeyEscape);
      return;
    }
    ++eyepieceChoices_;
    push(platform, (chance(0.5) ? 'A' : 'a') + pick(kUsableEyepieces));
  }

  // --- checks ------------------------------------------------------------------
  void checkState(double stepCount) {
    const SimClock& clock = state_.clock;
    if (!chartCoversTime(clock.t)) throw SoakFailure{"the time left the years the chart covers"};
    if (!std::isfinite(clock.step)) throw SoakFailure{"the time step is not finite"};
    if (!(std::isfinite(state_.view.scale) && state_.view.scale > 0))
      throw SoakFailure{"the scale is not a finite number above 0"};
    if (stepCount != lastStep_ + 1) throw SoakFailure{"the step counter did not grow by one"};
    lastStep_ = stepCount;
    if (textRow(state_.platform->screen, 2).empty()) throw SoakFailure{"no status line"};
    if (!chartCoversTime(clock.t + clock.step)) ++heldSteps_;
    lowestZoom_ = std::min(lowestZoom_, zoomLevel());
    highestZoom_ = std::max(highestZoom_, zoomLevel());
  }

  // The step's moons against computeMoonsAt in the context of the step (the
  // counter has moved on by one since; the flags were due from the third
  // step of the run on).
  void checkMoons() {
    if (state_.model != ModelChoice::Spec || state_.clock.stepCount - 1 < 2) return;
    MoonStepContext context = moonStepContext(state_);
    context.flags = 1;
    MoonTimeArgs args;
    MoonState moons[kMoonCount];
    computeMoonsAt(context, state_.clock.t, args, moons);
    if (std::memcmp(&args, &state_.timeArgs, sizeof args) != 0)
      throw SoakFailure{"the time arguments differ from those computed in place"};
    for (int k = 0; k < kMoonCount; ++k)
      if (!sameMoonBits(moons[k], state_.moons[k]))
        throw SoakFailure{"moon " + std::to_string(k + 1) +
                          " differs from the moon computed in place"};
    ++checkedSteps_;
  }

  static void checkScreen(const Screen& screen) {
    for (int row = 1; row <= kTextRows; ++row) {
      std::string text(textRow(screen, row));
      for (char& c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 32 || u > 126)
          throw SoakFailure{"a character that is not printable, row " + std::to_string(row)};
        c = static_cast<char>(std::tolower(u));
      }
      if (text.find("nan") != std::string::npos || text.find("inf") != std::string::npos)
        throw SoakFailure{"\"nan\" or \"inf\" on the screen, row " + std::to_string(row)};
    }
  }

  Options options_;
  ProgramState& state_;
  std::mt19937_64 random_;
  double nextAction_ = 2;
  double lastStep_ = 0;
  double lowestZoom_ = 0, highestZoom_ = 0;
  long actions_ = 0, dialogues_ = 0, refusedStarts_ = 0, eyepieceChoices_ = 0, heldSteps_ = 0;
  long checkedSteps_ = 0;
};

bool parseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (arg == "--steps" && value) {
      options.steps = std::strtod(value, nullptr);
    } else if (arg == "--seed" && value) {
      options.seed = std::strtoull(value, nullptr, 10);
    } else if (arg == "--max-zoom" && value) {
      options.maxZoom = std::atoi(value);
    } else if (arg == "--lookahead") {
      options.lookahead = true;
      continue;
    } else if (arg == "--model" && value &&
               (std::string(value) == "spec" || std::string(value) == "tass")) {
      options.model = std::string(value) == "tass" ? ModelChoice::Tass : ModelChoice::Spec;
    } else {
      return false;
    }
    ++i;
  }
  return options.steps >= 1;
}

void printScreen(const Screen& screen) {
  std::fprintf(stderr, "screen:\n");
  for (int row = 1; row <= kTextRows; ++row) {
    const std::string text(textRow(screen, row));
    std::fprintf(stderr, "%2d|%s\n", row, text.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parseOptions(argc, argv, options)) {
    std::fprintf(
        stderr,
        "usage: saturnchart_soak [--steps N] [--seed S] [--model spec|tass] [--max-zoom K] "
        "[--lookahead]\n");
    return 2;
  }
  auto platform = std::make_unique<Platform>();
  auto state = std::make_unique<ProgramState>();
  initProgramState(*state, *platform);
  state->model = options.model;
  auto lookahead = options.lookahead ? startMoonLookahead()
                                     : std::unique_ptr<MoonLookahead, void (*)(MoonLookahead*)>(
                                           nullptr, [](MoonLookahead*) {});
  state->lookahead = lookahead.get();
  TextFile eyepieceFile = textFileFromContent("EYEPIECE.TXT", kEyepieceFile);
  TextFile focalLengthFile = textFileFromContent("OBJFL.TXT", kFocalLengthFile);
  loadEyepieceList(state->eyepieces, eyepieceFile, focalLengthFile);

  SoakScript script(options, *state);
  script.start(*platform);
  ChartCore core(*state);
  core.startWithDialogue();
  const auto begin = std::chrono::steady_clock::now();
  try {
    // Stops after every status line and after every key handling, for the
    // script's checks and actions. Q at the dialogue opens it again.
    for (bool done = false; !done;) {
      RunLimits limits;
      limits.statusLineOf = state->clock.stepCount + 1;
      limits.keysHandledOf = state->clock.stepCount;
      switch (core.run(limits).stop) {
        case RunStop::StatusLine:
          script.afterStatusLine(*platform, state->clock.stepCount);
          break;
        case RunStop::KeysHandled:
          done = script.afterKeyHandling(*platform, state->clock.stepCount);
          break;
        case RunStop::NeedKey:
          throw SoakFailure{"the program waits for a key the script did not give"};
        case RunStop::Quit:
          core.startWithDialogue();
          break;
        case RunStop::Delay:
        case RunStop::StepsTaken:
          break;
      }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    script.report(seconds);
    return 0;
  } catch (const SoakFailure& failure) {
    std::fprintf(stderr, "soak: FAILED at step %.0f (seed %llu): %s\n", state->clock.stepCount,
                 options.seed, failure.what.c_str());
    printScreen(platform->screen);
    return 1;
  } catch (const FatalError& error) {
    std::fprintf(stderr, "soak: FAILED at step %.0f (seed %llu): the program ended: %s\n",
                 state->clock.stepCount, options.seed, error.message.c_str());
    printScreen(platform->screen);
    return 1;
  }
}
