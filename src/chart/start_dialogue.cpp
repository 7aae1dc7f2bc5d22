// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/start_dialogue.h"

#include <cmath>
#include <string>

#include "base/julian_day.h"
#include "base/number_text.h"
#include "chart/line_input.h"
#include "chart/step_loop.h"

namespace saturnchart {

namespace {

constexpr const char* kDatePrompt = "MO,DY,YR(4DIGIT): ";
constexpr const char* kTimePrompt = "UT (HR.MISEHU)";
constexpr const char* kJulianDayPrompt = "JD: ";
constexpr const char* kStepPrompt = "TIME INCREMENT IN SECONDS: ";

void writeTitle(Screen& screen, const std::string& title) {
  // n + 1 blanks, n = (40 - length) / 2 to the nearest whole number.
  const int n = static_cast<int>(std::nearbyint((40.0 - title.size()) / 2));
  writeLine(screen, std::string(n + 1, ' ') + title);
}

// The first question; asked again after "REENTER".
void askStartChoice(Screen& screen) {
  writeLine(screen);
  writeLine(screen, "CHOOSE:");
  writeText(screen, "MO/DAY/YR OR JD (D/J/Quit)");
}

void setModeAndCentre(ProgramState& state) {
  setScreenMode(state.platform->screen);
  state.view.centreX = 416;
  state.view.centreY = 240;
  state.view.verticalFactor = 1;
}

// T of a start instant, as setStartInstant gives it.
double startTime(const StartInstant& start) {
  if (start.calendarDate)
    return dateToJulianDay(start.month, start.day, start.year, start.utPacked).t;
  return tOfJulianDay(start.julianDay);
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
    t = tOfJulianDay(start.julianDay);
  }
  state.ringPlane = initRingPlaneOfDate(t);
  return t;
}

void finishStart(ProgramState& state, double t) {
  state.view.trails = false;
  clearScreen(state.platform->screen);
  state.clock.t = t;
  state.clock.lastFullT = t;
}

}  // namespace

StartInstant calendarStartInstant(double month, double day, double year, double utPacked) {
  StartInstant start;
  start.calendarDate = true;
  start.month = month;
  start.day = day;
  start.year = year;
  start.utPacked = utPacked;
  return start;
}

StartInstant julianDayStartInstant(double julianDay) {
  StartInstant start;
  start.julianDay = julianDay;
  return start;
}

void startWithoutDialogue(ProgramState& state, const StartInstant& start, double stepSeconds,
                          bool southUp) {
  if (!chartCoversTime(startTime(start)))
    throw FatalError{std::string("the start instant lies outside the years ") + kChartYearsRange +
                     " that the chart covers"};
  setModeAndCentre(state);
  const double t = setStartInstant(state, start);
  state.clock.step = stepSeconds / kSecondsPerCentury;
  state.view.southUp = southUp ? 1 : 0;
  finishStart(state, t);
}

void StartDialogue::begin(ProgramState& state) {
  Screen& screen = state.platform->screen;
  setModeAndCentre(state);
  clearScreen(screen);
  writeTitle(screen, "ENTER START DATE");
  stage_ = Stage::Choice;
  askStartChoice(screen);
}

void StartDialogue::afterDelay(ProgramState& state) { askStartChoice(state.platform->screen); }

DialogueStep StartDialogue::feed(ProgramState& state, int key) {
  Screen& screen = state.platform->screen;
  switch (stage_) {
    case Stage::Choice:
      writeLine(screen);
      switch (key) {
        case 'Q':
        case 'q':
          clearScreen(screen);
          return DialogueStep::Quit;
        case 'D':
        case 'd':
          stage_ = Stage::Date;
          prompt_.begin(screen, kDatePrompt, 3);
          return DialogueStep::Waiting;
        case 'J':
        case 'j':
          stage_ = Stage::JulianDay;
          prompt_.begin(screen, kJulianDayPrompt, 1);
          return DialogueStep::Waiting;
        default:
          writeLine(screen, "REENTER");
          return DialogueStep::Delay;
      }
    case Stage::Date:
      if (const auto date = prompt_.feed(screen, key)) {
        start_ = calendarStartInstant((*date)[0], (*date)[1], (*date)[2], 0);
        stage_ = Stage::Time;
        prompt_.begin(screen, kTimePrompt, 1);
      }
      return DialogueStep::Waiting;
    case Stage::Time:
      if (const auto ut = prompt_.feed(screen, key)) {
        start_.utPacked = (*ut)[0];
        if (!chartCoversTime(startTime(start_))) {
          writeOutOfRange(screen);
          stage_ = Stage::Date;
          prompt_.begin(screen, kDatePrompt, 3);
          return DialogueStep::Waiting;
        }
        t_ = setStartInstant(state, start_);
        writeText(screen, "JD: ");
        writePlainNumber(screen, state.julianDay);
        writeLine(screen);
        askStep(screen);
      }
      return DialogueStep::Waiting;
    case Stage::JulianDay:
      if (const auto jd = prompt_.feed(screen, key)) {
        start_ = julianDayStartInstant((*jd)[0]);
        if (!chartCoversTime(startTime(start_))) {
          writeOutOfRange(screen);
          prompt_.begin(screen, kJulianDayPrompt, 1);
          return DialogueStep::Waiting;
        }
        t_ = setStartInstant(state, start_);
        writeText(screen, "DATE: ");
        writePlainNumber(screen, state.date.month);
        writeText(screen, "/");
        writePlainNumber(screen, state.date.day);
        writeText(screen, "/");
        writePlainNumber(screen, state.date.year);
        writeLine(screen);
        writeLine(screen, "UT: " + state.date.utText);
        askStep(screen);
      }
      return DialogueStep::Waiting;
    case Stage::Step:
      if (const auto seconds = prompt_.feed(screen, key)) {
        state.clock.step = (*seconds)[0] / kSecondsPerCentury;
        writeLine(screen);
        state.view.southUp = 0;
        writeText(screen, "WANT SOUTH POLE UP? ");
        stage_ = Stage::SouthUp;
      }
      return DialogueStep::Waiting;
    case Stage::SouthUp:
      if (key == 'Y' || key == 'y') state.view.southUp = 1;
      finishStart(state, t_);
      return DialogueStep::Started;
  }
  return DialogueStep::Waiting;
}

void StartDialogue::askStep(Screen& screen) {
  writeLine(screen);
  stage_ = Stage::Step;
  prompt_.begin(screen, kStepPrompt, 1);
}

}  // namespace saturnchart
