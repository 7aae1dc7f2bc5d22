// SPDX-License-Identifier: GPL-3.0-or-later
// The start dialogue: start instant, time increment, orientation.
#pragma once
#include "chart/line_input.h"
#include "chart/program_state.h"

namespace saturnchart {

// A start instant: a calendar date with packed UT, or a Julian day (UT).
struct StartInstant {
  bool calendarDate = false;
  double month = 0, day = 0, year = 0, utPacked = 0;  // calendar date
  double julianDay = 0;                               // otherwise
};

StartInstant calendarStartInstant(double month, double day, double year, double utPacked);
StartInstant julianDayStartInstant(double julianDay);

// What a completed dialogue sets, without asking: for a start given on the
// command line. stepSeconds may be negative or 0. Throws FatalError when the
// instant lies outside the years the chart covers (chartCoversTime); the
// dialogue instead says so and asks again.
void startWithoutDialogue(ProgramState& state, const StartInstant& start, double stepSeconds,
                          bool southUp);

// What a key did to the dialogue.
enum class DialogueStep {
  Waiting,  // it waits for the next key
  Delay,    // "REENTER": a short pause (kReenterDelaySeconds), then afterDelay()
  Started,  // the clock, date, ring plane and per-run view settings are set and the screen cleared
  Quit,     // Q at the first question: the screen is cleared
};

// The pause after "REENTER", seconds.
constexpr double kReenterDelaySeconds = 0.1;

// The start dialogue, fed one key at a time: the first question (D, J or Q),
// a calendar date and UT or a Julian day (asked again while outside the
// years the chart covers), the time increment and the orientation.
class StartDialogue {
 public:
  // The question the dialogue waits to have answered.
  enum class Stage { Choice, Date, Time, JulianDay, Step, SouthUp };
  Stage stage() const { return stage_; }

  // Sets the graphics mode and the centre, clears the screen, writes the
  // title and asks the first question.
  void begin(ProgramState& state);
  DialogueStep feed(ProgramState& state, int key);
  // After the pause that Delay asked for: the first question again.
  void afterDelay(ProgramState& state);

 private:
  void askStep(Screen& screen);
  Stage stage_ = Stage::Choice;
  NumberPrompt prompt_;
  StartInstant start_;
  double t_ = 0;  // start time, Julian centuries from JD 2451545.0
};

}  // namespace saturnchart
