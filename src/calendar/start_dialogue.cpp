/*
 * Asks on the screen for the start instant, the time increment and the orientation, and stores the
 * answers in the program state. The instant comes either as a calendar date with packed UT or as a
 * Julian day; each branch derives the other form, shows it, and sets the ring plane for that time.
 * Both branches leave the time in one local variable, which reaches the clock at the very end,
 * after the remaining questions. Quitting at the first question leaves the date and the clock as
 * they were.
 */
#include "calendar/start_dialogue.h"

#include <cmath>
#include <string>

#include "platform/line_input.h"
#include "platform/number_text.h"

namespace {

constexpr double kReenterPauseSeconds = 0.1;

void writeTitle(Screen& screen, const std::string& title) {
  // n + 1 blanks, n = (40 - length) / 2 to the nearest whole number.
  const int n = static_cast<int>(std::nearbyint((40.0 - title.size()) / 2));
  // "ENTER START DATE" has 16 characters, so n is 12 and 13 blanks come first. Titles up to 42
  // characters keep the count from going negative.
  writeLine(screen, std::string(n + 1, ' ') + title);
}

enum class StartChoice { Calendar, JulianDay, Quit };

// Asks again until one of the three letters comes, in either case, so the caller needs no branch
// for a wrong key.
StartChoice askStartChoice(Platform& platform) {
  Screen& screen = platform.screen;
  for (;;) {
    writeLine(screen);
    writeLine(screen, "CHOOSE:");
    writeText(screen, "MO/DAY/YR OR JD (D/J/Quit)");
    const int key = waitKey(platform);
    writeLine(screen);
    switch (key) {
      case 'Q':
      case 'q':
        return StartChoice::Quit;
      case 'D':
      case 'd':
        return StartChoice::Calendar;
      case 'J':
      case 'j':
        return StartChoice::JulianDay;
      default:
        writeLine(screen, "REENTER");
        platform.frontend->pause(platform, kReenterPauseSeconds);
        break;
    }
  }
}

}  // namespace

DialogueOutcome runStartDialogue(ProgramState& state) {
  Platform& platform = *state.platform;
  Screen& screen = platform.screen;
  setScreenMode(screen);
  state.view.centreX = 416;
  state.view.centreY = 240;
  state.view.verticalFactor = 1;
  clearScreen(screen);
  writeTitle(screen, "ENTER START DATE");

  const StartChoice choice = askStartChoice(platform);
  if (choice == StartChoice::Quit) {
    clearScreen(screen);
    return DialogueOutcome::Quit;
  }

  double t = 0;  // start time, Julian centuries from JD 2451545.0
  if (choice == StartChoice::Calendar) {
    const std::vector<double> date = readNumbers(platform, "MO,DY,YR(4DIGIT): ", 3);
    const double utPacked = readNumbers(platform, "UT (HR.MISEHU)", 1)[0];
    const JulianDayAndT start = dateToJulianDay(date[0], date[1], date[2], utPacked);
    state.date.month = date[0];
    state.date.day = date[1];
    state.date.year = date[2];
    state.date.utPacked = utPacked;
    state.date.utText = plainNumberText(utPacked);
    state.date.utText.pop_back();  // no blank after the digits
    state.julianDay = start.julianDay;
    t = start.t;
    writeText(screen, "JD: ");
    writePlainNumber(screen, start.julianDay);
    writeLine(screen);
    state.ringPlane = initRingPlaneOfDate(t);
  } else {
    const double julianDay = readNumbers(platform, "JD: ", 1)[0];
    state.date = julianDayToDate(julianDay);
    state.julianDay = julianDay;
    // The same time argument that dateToJulianDay returns in the other branch: Julian day 2488070
    // gives 1.
    t = (julianDay - 2451545.0) / 36525;
    state.ringPlane = initRingPlaneOfDate(t);
    writeText(screen, "DATE: ");
    writePlainNumber(screen, state.date.month);
    writeText(screen, "/");
    writePlainNumber(screen, state.date.day);
    writeText(screen, "/");
    writePlainNumber(screen, state.date.year);
    writeLine(screen);
    writeLine(screen, "UT: " + state.date.utText);
  }

  writeLine(screen);
  const double seconds = readNumbers(platform, "TIME INCREMENT IN SECONDS: ", 1)[0];
  // The clock counts in centuries, so the step must be in that unit before it is added to a time.
  state.clock.step = seconds / kSecondsPerCentury;

  writeLine(screen);
  state.view.southUp = 0;
  writeText(screen, "WANT SOUTH POLE UP? ");
  const int key = waitKey(platform);
  if (key == 'Y' || key == 'y') state.view.southUp = 1;

  state.view.trails = 0;
  clearScreen(screen);
  state.clock.t = t;
  // Both clock times begin at the start instant, so nothing counts as elapsed since the last full
  // step.
  state.clock.lastFullT = t;
  return DialogueOutcome::Start;
}
