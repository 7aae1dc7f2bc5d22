// Line input: prompt, "? ", echo with Backspace editing, Enter ends the line;
// the line must hold exactly count comma-separated numbers, otherwise
// "Redo from start" and the prompt again.
#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "app/host.h"

namespace saturnchart {

std::vector<double> readNumbers(Platform& platform, std::string_view prompt, int count);

// The numbers of one typed line, or nothing when it does not hold exactly
// count numbers.
std::optional<std::vector<double>> parseNumberLine(std::string_view line, int count);

}  // namespace saturnchart
