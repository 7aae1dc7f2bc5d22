// SPDX-License-Identifier: GPL-3.0-or-later
// The program's core, driven one run at a time by a front end: the start
// dialogue, the time-stepping loop and the key commands, on the program
// state's screen and keyboard queue. A run goes on until the core needs a
// key that is not queued, until a limit of the run is reached, or until the
// program ends, and says which. The core never waits, sleeps or blocks; the
// front end shows the screen, fills the queue and calls run again.
#pragma once
#include <cstdint>

#include "chart/eyepiece_command.h"
#include "chart/program_state.h"
#include "chart/start_dialogue.h"

namespace saturnchart {

// Where a run may stop early. Step numbers are SimClock.stepCount values.
struct RunLimits {
  int64_t maxSteps = -1;      // steps this run may take; -1 no limit
  double statusLineOf = -1;   // stop right after the status line of this step
  double keysHandledOf = -1;  // stop right after the key handling of this step
};

enum class RunStop {
  NeedKey,      // the program waits for a key (dialogue, line, pause, eyepiece menu)
  Delay,        // the dialogue asks for a short pause (delaySeconds) before the next run
  StatusLine,   // the status line of RunLimits::statusLineOf has just been printed
  KeysHandled,  // the key handling of RunLimits::keysHandledOf is done
  StepsTaken,   // RunLimits::maxSteps steps were taken
  Quit,         // the program ended (Q at the start dialogue), with exitStatus
};

struct RunResult {
  RunStop stop = RunStop::NeedKey;
  int exitStatus = 0;       // with Quit
  double delaySeconds = 0;  // with Delay
};

class ChartCore {
 public:
  // The core runs on this state (initialised, settings files loaded).
  explicit ChartCore(ProgramState& state) : state_(state) {}

  // The first run opens the start dialogue (the default) ...
  void startWithDialogue();
  // ... or starts the chart at once at a start instant, as if the dialogue
  // had been answered so; ESC still opens the dialogue. Throws FatalError
  // when the instant lies outside the years the chart covers.
  void startAt(const StartInstant& start, double stepSeconds, bool southUp);

  RunResult run(const RunLimits& limits = RunLimits{});

  // Computes the moons with another model from the next step on, keeping
  // the view, the zoom, the flips and the time step: the next step is a
  // full step, which shows the present instant again (in UT).
  void switchModel(ModelChoice model);

  // The program waits for a key: the dialogue, a typed line, the pause or
  // the eyepiece menu (true also before the first run of the dialogue).
  bool waitingForKey() const { return phase_ != Phase::Animate && phase_ != Phase::Ended; }
  bool ended() const { return phase_ == Phase::Ended; }
  bool paused() const { return phase_ == Phase::Paused; }
  bool inEyepieceMenu() const { return phase_ == Phase::Eyepiece; }
  // The dialogue's question while it is on the screen (chartShown false).
  const StartDialogue& dialogue() const { return dialogue_; }
  // The chart is on the screen: neither the start dialogue nor the end.
  bool chartShown() const { return phase_ != Phase::Dialogue && phase_ != Phase::Ended; }
  ProgramState& state() { return state_; }
  const ProgramState& state() const { return state_; }

 private:
  enum class Phase { Dialogue, Animate, Paused, Eyepiece, Ended };
  // The key handling of the current step is done: the dialogue next (ESC)
  // or the next step, full or light.
  void keysHandled(bool newDate);

  ProgramState& state_;
  Phase phase_ = Phase::Dialogue;
  bool dialogueToBegin_ = true;  // the dialogue's screen is drawn at the next run
  bool delayed_ = false;         // the dialogue's pause after "REENTER" is under way
  bool stepNext_ = false;        // Animate: a step comes next; otherwise its key handling
  bool fullNext_ = true;         // the step that comes next is a full step
  StartDialogue dialogue_;
  EyepieceMenu eyepieceMenu_;
};

}  // namespace saturnchart
