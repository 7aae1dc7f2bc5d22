// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chart_core.h"

#include <cmath>
#include <optional>

#include "chart/chart_drawing.h"
#include "chart/key_commands.h"
#include "chart/step_loop.h"

namespace saturnchart {

// Nothing is drawn yet: the flag makes the next run begin the dialogue. Clearing delayed_ keeps a
// wait left over from an earlier dialogue from being finished in the new one.
void ChartCore::startWithDialogue() {
  phase_ = Phase::Dialogue;
  dialogueToBegin_ = true;
  delayed_ = false;
}

void ChartCore::startAt(const StartInstant& start, double stepSeconds, bool southUp) {
  startWithoutDialogue(state_, start, stepSeconds, southUp);
  phase_ = Phase::Animate;
  stepNext_ = true;
  fullNext_ = true;
}

void ChartCore::switchModel(ModelChoice model) {
  // Choosing the model already in use must not force a full step.
  if (state_.model == model) return;
  state_.model = model;
  state_.timeIsTT = false;
  // The step that comes next is full: chosen so now, or by the key
  // handling still to come.
  if (phase_ == Phase::Animate && stepNext_) {
    fullNext_ = true;
    state_.clock.lastFullT = state_.clock.t;
  } else {
    // Minus infinity puts the last full step infinitely far back for the choice that keysHandled
    // will make through chooseFullStep.
    state_.clock.lastFullT = -HUGE_VAL;
  }
}

// Decides what follows a step once its key is dealt with. With a new date no step is chosen,
// because the end of the dialogue sets both step flags itself.
void ChartCore::keysHandled(bool newDate) {
  if (newDate) {
    phase_ = Phase::Dialogue;
    dialogueToBegin_ = true;
    delayed_ = false;
    return;
  }
  phase_ = Phase::Animate;
  // The choice is stored, so a run that returns before the step is taken leaves it for the next
  // run.
  fullNext_ = chooseFullStep(state_);
  stepNext_ = true;
}

// One pass of the loop per key or step; every wait is a return.
RunResult ChartCore::run(const RunLimits& limits) {
  Platform& platform = *state_.platform;
  int64_t steps = 0;  // taken in this run
  for (;;) {
    switch (phase_) {
      case Phase::Ended:
        return RunResult{RunStop::Quit, 0, 0};

      case Phase::Dialogue: {
        if (dialogueToBegin_) {
          dialogue_.begin(state_);
          dialogueToBegin_ = false;
        }
        // The run that returned Delay left this set. The caller waits and calls run again, and the
        // dialogue finishes its wait here before another key is read.
        if (delayed_) {
          delayed_ = false;
          dialogue_.afterDelay(state_);
        }
        const std::optional<int> key = pollKey(platform);
        // The phase stays as it is, so the next run resumes at this same point.
        if (!key) return RunResult{RunStop::NeedKey, 0, 0};
        switch (dialogue_.feed(state_, *key)) {
          case DialogueStep::Waiting:
            break;
          case DialogueStep::Delay:
            delayed_ = true;
            return RunResult{RunStop::Delay, 0, kReenterDelaySeconds};
          case DialogueStep::Started:
            phase_ = Phase::Animate;
            stepNext_ = true;
            fullNext_ = true;  // every run of the chart begins with a full step
            break;
          case DialogueStep::Quit:
            phase_ = Phase::Ended;
            return RunResult{RunStop::Quit, 0, 0};
        }
        break;
      }

      case Phase::Animate: {
        if (stepNext_) {
          // Tested before the step, so a limit of 0 takes none and a negative one means no limit.
          // stepNext_ stays true, and the next run takes the step held back here.
          if (limits.maxSteps >= 0 && steps >= limits.maxSteps)
            return RunResult{RunStop::StepsTaken, 0, 0};
          takeStep(state_, fullNext_);
          ++steps;
          // Cleared before the status line stop below, so that a run resumed after it goes on with
          // the key handling and does not repeat the step.
          stepNext_ = false;
          if (state_.clock.stepCount == limits.statusLineOf)
            return RunResult{RunStop::StatusLine, 0, 0};
          break;
        }
        // The key handling of the step just taken: at most one key.
        advanceMarkers(state_);
        const std::optional<int> key = pollKey(platform);
        // Without a key the chart simply continues; the animation does not wait for one.
        const KeyOutcome outcome = key ? handleKey(state_, *key) : KeyOutcome::Continue;
        if (outcome == KeyOutcome::Pause) {
          phase_ = Phase::Paused;
          // Leaves the step's key handling unfinished: keysHandled is called when the pause ends,
          // and the keysHandledOf stop is tested then.
          break;
        }
        if (outcome == KeyOutcome::Eyepiece) {
          eyepieceMenu_.open(state_);
          phase_ = Phase::Eyepiece;
          break;
        }
        keysHandled(outcome == KeyOutcome::NewDate);
        if (state_.clock.stepCount == limits.keysHandledOf)
          return RunResult{RunStop::KeysHandled, 0, 0};
        break;
      }

      case Phase::Paused: {
        // The key that ends the pause is not carried out.
        if (!pollKey(platform)) return RunResult{RunStop::NeedKey, 0, 0};
        // The key was taken from the queue by the poll above, so it cannot act as a command after
        // the next step.
        keysHandled(false);
        if (state_.clock.stepCount == limits.keysHandledOf)
          return RunResult{RunStop::KeysHandled, 0, 0};
        break;
      }

      case Phase::Eyepiece: {
        const std::optional<int> key = pollKey(platform);
        if (!key) return RunResult{RunStop::NeedKey, 0, 0};
        // While the menu wants more keys, the loop comes back here for the next one. Once it is
        // done, the status line and key list are printed again before the next step is chosen.
        if (!eyepieceMenu_.feed(state_, *key)) break;
        printStatusLine(state_);
        printKeyList(state_);
        keysHandled(false);
        if (state_.clock.stepCount == limits.keysHandledOf)
          return RunResult{RunStop::KeysHandled, 0, 0};
        break;
      }
    }
  }
}

}  // namespace saturnchart
