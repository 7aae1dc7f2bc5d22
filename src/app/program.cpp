/*
 * Loads the eyepiece settings once, then alternates the start dialogue with the animation until
 * the dialogue reports Quit. One entry point puts an animation from a given instant in front of
 * that loop.
 */
#include "app/program.h"

#include "app/start_dialogue.h"
#include "app/step_loop.h"
#include "settings/settings_files.h"

namespace saturnchart {

namespace {

// Dialogue and animation, again and again, until Q at the dialogue.
int dialogueLoop(ProgramState& state) {
  for (;;) {
    if (runStartDialogue(state) == DialogueOutcome::Quit) return 0;
    runAnimation(state);
  }
}

}  // namespace

int runProgram(ProgramState& state) {
  loadSettingsFiles(state.eyepieces);
  return dialogueLoop(state);
}

int runProgramFrom(ProgramState& state, const StartInstant& start, double stepSeconds,
                   bool southUp) {
  loadSettingsFiles(state.eyepieces);
  // Must precede runAnimation, which takes its time, step and orientation from the state; an
  // instant out of range throws here.
  startWithoutDialogue(state, start, stepSeconds, southUp);
  runAnimation(state);
  return dialogueLoop(state);
}

}  // namespace saturnchart
