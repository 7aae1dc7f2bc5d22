// SPDX-License-Identifier: GPL-3.0-or-later
// Switching the model under a running chart (the window's F3): the instant
// shown, the view and the step stay; the moons and the legend are the other
// model's from the next step on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chart/script_frontend.h"
#include "chart/settings_dir.h"

namespace saturnchart {

namespace {

using ModelSwitch = InSettingsDir;

// The chart from the dialogue to the key handling of step `steps`, with the
// given model, zoomed in once (Z at step 2).
void runTo(ProgramRun& run, ModelChoice model, double steps) {
  run.state.model = model;
  run.type("J2461400.5\r600\rS");  // south up, ten minutes a step
  run.frontend.keysAfterStatusLine = {{2, "Z"}};
  run.frontend.stopAfterStep = steps;
  run.run();
}

TEST_F(ModelSwitch, KeepsTheInstantTheViewAndTheStep) {
  for (ModelChoice from : {ModelChoice::Spec, ModelChoice::Tass}) {
    const ModelChoice to = from == ModelChoice::Spec ? ModelChoice::Tass : ModelChoice::Spec;
    ProgramRun run;
    runTo(run, from, 6);
    const double instant = run.state.julianDay, step = run.state.clock.step;
    const ViewSettings view = run.state.view;
    const std::string legend = run.row(5);
    run.core.switchModel(to);
    EXPECT_EQ(run.state.model, to);
    run.frontend.stopAfterStep = 7;
    run.drive();
    // The next step is a full step at the same instant, in the other model.
    EXPECT_NEAR(run.state.julianDay, instant, 1e-9);
    EXPECT_EQ(run.state.clock.step, step);
    EXPECT_EQ(run.state.view.scale, view.scale);
    EXPECT_EQ(run.state.view.southUp, view.southUp);
    EXPECT_NE(run.row(5), legend);  // Iapetus's magnitude is the model's own

    // Those moons are the ones the other model's own chart shows there (its
    // light step keeps the Saturn of the full step before it: some parts
    // in 100,000 of the offsets apart).
    ProgramRun reference;
    runTo(reference, to, 6);
    for (int k = 0; k < kMoonCount; ++k) {
      const MoonState& a = run.state.moons[k];
      const MoonState& b = reference.state.moons[k];
      EXPECT_NEAR(a.moonU, b.moonU, 0.05 + 2e-5 * std::fabs(b.moonU)) << k;
      EXPECT_NEAR(a.moonV, b.moonV, 0.05 + 2e-5 * std::fabs(b.moonV)) << k;
    }
    // Then on as before.
    run.frontend.stopAfterStep = 8;
    run.drive();
    EXPECT_NEAR(run.state.julianDay, instant + 600 / 86400.0, 1e-9);
  }
}

}  // namespace
}  // namespace saturnchart
