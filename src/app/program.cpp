#include "app/program.h"

#include "app/step_loop.h"
#include "calendar/start_dialogue.h"
#include "display/settings_files.h"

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
  loadSettingsFiles(state);
  return dialogueLoop(state);
}

int runProgramFrom(ProgramState& state, const StartInstant& start, double stepSeconds,
                   bool southUp) {
  loadSettingsFiles(state);
  startWithoutDialogue(state, start, stepSeconds, southUp);
  runAnimation(state);
  return dialogueLoop(state);
}
