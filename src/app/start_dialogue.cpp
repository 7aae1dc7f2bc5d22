/*
 * Sets up the state for a run of the animation, either by asking on the screen or from values
 * passed in. Both ways reset the mode and chart centre, check the instant with startTime before
 * setStartInstant stores it, set the step and orientation, and end in finishStart, which clears
 * the screen and starts the clock. The checking order matters: an instant that is refused never
 * reaches the stored date, Julian day or ring plane.
 */
#include "app/start_dialogue.h"

#include <cmath>
#include <string>

#include "app/line_input.h"
#include "app/step_loop.h"
#include "base/number_text.h"

namespace saturnchart {

namespace {

constexpr double kReenterPauseSeconds = 0.1;

void writeTitle(Screen& screen, const std::string& title) {
  // n + 1 blanks, n = (40 - length) / 2 to the nearest whole number.
  const int n = static_cast<int>(std::nearbyint((40.0 - title.size()) / 2));
  // "ENTER START DATE" has 16 characters, so n = 12 and 13 blanks go before it.
  writeLine(screen, std::string(n + 1, ' ') + title);
}

enum class StartChoice { Calendar, JulianDay, Quit };

// One key decides, without Enter. Any key but the six accepted letters shows REENTER, pauses
// briefly and repeats the question.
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

// The scale and the grid flag are not touched here, so they carry over from the previous run.
void setModeAndCentre(ProgramState& state) {
  setScreenMode(state.platform->screen);
  state.view.centreX = 416;
  state.view.centreY = 240;
  state.view.verticalFactor = 1;
}

// T of a start instant, as setStartInstant gives it.
double startTime(const StartInstant& start) {
  // Works out T without touching the program state, so that the range can be tested before
  // anything is stored.
  if (start.calendarDate)
    return dateToJulianDay(start.month, start.day, start.year, start.utPacked).t;
  return (start.julianDay - 2451545.0) / 36525;
}

// Said when a typed start lies outside the years the chart covers; the
// question is then asked again.
void writeOutOfRange(Screen& screen) {
  writeLine(screen, std::string("OUT OF RANGE: ") + kChartYearsText);
}

// Date, Julian day and ring plane of the start; returns T.
double setStartInstant(ProgramState& state, const StartInstant& start) {
  double t;
  if (start.calendarDate) {
    const JulianDayAndT converted =
        dateToJulianDay(start.month, start.day, start.year, start.utPacked);
    state.date.month = start.month;
    state.date.day = start.day;
    state.date.year = start.year;
    state.date.utPacked = start.utPacked;
    state.date.utText = plainNumberText(start.utPacked);
    state.date.utText.pop_back();  // no blank after the digits
    state.julianDay = converted.julianDay;
    t = converted.t;
  } else {
    state.date = julianDayToDate(start.julianDay);
    state.julianDay = start.julianDay;
    // JD 2488070 is 36525 days after 2451545, which gives T = 1.
    t = (start.julianDay - 2451545.0) / 36525;
  }
  state.ringPlane = initRingPlaneOfDate(t);
  return t;
}

void finishStart(ProgramState& state, double t) {
  state.view.trails = false;
  clearScreen(state.platform->screen);
  state.clock.t = t;
  // runAnimation begins with a full step without setting lastFullT itself, so the distance to the
  // next full step is measured from the value set here.
  state.clock.lastFullT = t;
}

}  // namespace

void startWithoutDialogue(ProgramState& state, const StartInstant& start, double stepSeconds,
                          bool southUp) {
  // Checked first, so a refused instant throws with the state still unchanged.
  if (!chartCoversTime(startTime(start)))
    throw FatalError{std::string(
        "the start instant lies outside the years -50000 to 50000 that the chart covers")};
  setModeAndCentre(state);
  const double t = setStartInstant(state, start);
  // 86400 seconds become 1/36525 of a century, about 0.0000274. A negative value runs time
  // backwards and 0 keeps it still.
  state.clock.step = stepSeconds / kSecondsPerCentury;
  state.view.southUp = southUp ? 1 : 0;
  finishStart(state, t);
}

DialogueOutcome runStartDialogue(ProgramState& state) {
  Platform& platform = *state.platform;
  Screen& screen = platform.screen;
  setModeAndCentre(state);
  clearScreen(screen);
  writeTitle(screen, "ENTER START DATE");

  const StartChoice choice = askStartChoice(platform);
  // Quitting leaves the clock, date and ring plane of the previous run as they were; only the
  // mode, centre and screen have changed.
  if (choice == StartChoice::Quit) {
    clearScreen(screen);
    return DialogueOutcome::Quit;
  }

  double t = 0;  // start time, Julian centuries from JD 2451545.0
  if (choice == StartChoice::Calendar) {
    StartInstant start;
    // The range can be judged only from date and UT together, so a refusal asks for both again.
    // Malformed lines are already handled inside readNumbers, which repeats just its own prompt.
    for (;;) {
      const std::vector<double> date = readNumbers(platform, "MO,DY,YR(4DIGIT): ", 3);
      start.calendarDate = true;
      start.month = date[0];
      start.day = date[1];
      start.year = date[2];
      start.utPacked = readNumbers(platform, "UT (HR.MISEHU)", 1)[0];
      if (chartCoversTime(startTime(start))) break;
      writeOutOfRange(screen);
    }
    t = setStartInstant(state, start);
    writeText(screen, "JD: ");
    writePlainNumber(screen, state.julianDay);
    writeLine(screen);
  } else {
    // calendarDate keeps its default of false, which makes startTime and setStartInstant use
    // julianDay.
    StartInstant start;
    for (;;) {
      start.julianDay = readNumbers(platform, "JD: ", 1)[0];
      if (chartCoversTime(startTime(start))) break;
      writeOutOfRange(screen);
    }
    // Also derives the calendar date from the Julian day, which the lines below print back.
    t = setStartInstant(state, start);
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
  state.clock.step = seconds / kSecondsPerCentury;

  writeLine(screen);
  state.view.southUp = 0;
  writeText(screen, "WANT SOUTH POLE UP? ");
  const int key = waitKey(platform);
  // Any key other than Y or y leaves north up, the value set before the question.
  if (key == 'Y' || key == 'y') state.view.southUp = 1;

  finishStart(state, t);
  return DialogueOutcome::Start;
}

}  // namespace saturnchart
