// SPDX-License-Identifier: GPL-3.0-or-later
// The help card's lines: the chart's keys (their help lines in the key
// table, chart/key_commands.h) and the window's own.
#pragma once
#include <string>
#include <vector>

namespace saturnchart {

// First line the title; an empty line leaves a gap.
std::vector<std::string> windowHelpCard();

}  // namespace saturnchart
