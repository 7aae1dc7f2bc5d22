// SPDX-License-Identifier: GPL-3.0-or-later
// What the installed program finds beside it: the example settings files,
// and the user's settings folder that --user-settings fills from them.
#pragma once
#include <string>

namespace saturnchart {

// The folder of the example settings files: PREFIX/share/saturnchart/examples
// of the installation the running program is in (PREFIX/bin/saturnchart),
// wherever it was put; for a program elsewhere (the build tree, a copy) the
// configured installation's folder.
std::string examplesFolder();

// The user's settings folder, $XDG_CONFIG_HOME/saturnchart (an absolute
// XDG_CONFIG_HOME; else $HOME/.config/saturnchart), made if missing, with a
// copy of each example file from examples that is not there yet, each
// written whole or not at all (writeNewFile), so that a full disk leaves no
// empty copy and starts at the same moment all succeed; files there are left
// as they are. Gives the folder. Throws FatalError naming the folder
// or file that cannot be made.
std::string prepareUserSettings(const std::string& examples);

// The version of the program, as the build's project gives it ("1.0.0").
const char* programVersion();

}  // namespace saturnchart
