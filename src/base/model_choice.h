// SPDX-License-Identifier: GPL-3.0-or-later
// Which models compute Saturn and the moons.
#pragma once

namespace saturnchart {

enum class ModelChoice {
  Spec,  // the built-in polynomial elements and moon models, UT throughout
  Tass,  // Earth and Saturn from ERFA, the moons from TASS 1.7, light time and TT
};

// The one F3 switches to.
constexpr ModelChoice otherModel(ModelChoice model) {
  return model == ModelChoice::Tass ? ModelChoice::Spec : ModelChoice::Tass;
}

constexpr const char* modelName(ModelChoice model) {
  return model == ModelChoice::Tass ? "tass" : "spec";
}

}  // namespace saturnchart
