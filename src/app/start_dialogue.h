// The start dialogue: start instant, time increment, orientation.
#pragma once
#include "app/program_state.h"

namespace saturnchart {

enum class DialogueOutcome { Start, Quit };

// On Start the clock, date, ring plane and per-run view settings are set and
// the screen is cleared; on Quit the screen is cleared.
DialogueOutcome runStartDialogue(ProgramState& state);

// A start instant: a calendar date with packed UT, or a Julian day (UT).
struct StartInstant {
  bool calendarDate = false;
  double month = 0, day = 0, year = 0, utPacked = 0;  // calendar date
  double julianDay = 0;                               // otherwise
};

// What a completed dialogue sets, without asking: for a start given on the
// command line. stepSeconds may be negative or 0. Throws FatalError when the
// instant lies outside the years the chart covers (chartCoversTime); the
// dialogue instead says so and asks again.
void startWithoutDialogue(ProgramState& state, const StartInstant& start, double stepSeconds,
                          bool southUp);

}  // namespace saturnchart
