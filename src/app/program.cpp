#include "app/program.h"

#include "app/step_loop.h"
#include "calendar/start_dialogue.h"
#include "display/settings_files.h"

int runProgram(ProgramState& state) {
  loadSettingsFiles(state);
  for (;;) {
    if (runStartDialogue(state) == DialogueOutcome::Quit) return 0;
    runAnimation(state);
  }
}

int runProgramFrom(ProgramState& state, const StartInstant& start, double stepSeconds,
                   bool southUp) {
  loadSettingsFiles(state);
  startWithoutDialogue(state, start, stepSeconds, southUp);
  runAnimation(state);
  for (;;) {
    if (runStartDialogue(state) == DialogueOutcome::Quit) return 0;
    runAnimation(state);
  }
}
