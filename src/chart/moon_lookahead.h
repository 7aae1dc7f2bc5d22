// SPDX-License-Identifier: GPL-3.0-or-later
// The moons of the coming light steps, computed on a second thread while the
// step loop draws the markers and the status line of the current one.
//
// The worker follows a plan: a context (everything the moons depend on but
// the instant) and a first instant, the later instants formed by repeated
// addition of the context's step, exactly as the clock forms them. A step
// takes the worker's moons only when its context and instant equal the
// plan's bit for bit; otherwise a new plan starts there. Steps the worker has
// not taken up are computed on the calling thread, and a step the worker is
// slow to deliver as well, so the loop never waits long and every result is
// the one computeMoonsAt gives in place.
#pragma once
#include <cstdint>
#include <memory>

#include "chart/moon_step.h"

namespace saturnchart {

struct MoonLookahead;

// A running worker, or nullptr when the process may use a single processor.
// The tests pass beforeDelivery, which the worker calls between computing a
// step and storing it (to make it late).
std::unique_ptr<MoonLookahead, void (*)(MoonLookahead*)> startMoonLookahead(
    void (*beforeDelivery)() = nullptr);

// The time arguments and the nine moons at t in the context, as
// computeMoonsAt gives them.
void takeLookaheadMoons(MoonLookahead& lookahead, const MoonStepContext& context, double t,
                        MoonTimeArgs& timeArgs, MoonState moons[kMoonCount]);

// Steps whose moons came from the worker and steps computed here, since the
// start (for the benchmarks and tests).
struct LookaheadCounts {
  int64_t taken = 0;
  int64_t computedHere = 0;
};
LookaheadCounts lookaheadCounts(const MoonLookahead& lookahead);

}  // namespace saturnchart
