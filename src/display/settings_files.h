// EYEPIECE.TXT and OBJFL.TXT, read from the current directory at start-up.
#pragma once
#include "app/program_state.h"
#include "platform/text_file.h"

// Throws FatalError naming the file and the problem.
void loadSettingsFiles(ProgramState& state);
// The same from given readers (tests, fuzzing).
void loadEyepieceList(EyepieceList& list, TextFile& eyepieceFile, TextFile& focalLengthFile);
