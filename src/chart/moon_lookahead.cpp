// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/moon_lookahead.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace saturnchart {

namespace {

// Every step of every plan has its own sequence number; numbers are never
// used twice. The worker takes up a step by moving the cursor past its
// number, the calling thread likewise, so each step is computed once.
constexpr uint64_t kSlots = 16;  // the worker stays fewer than this many steps ahead
// A step the worker has taken up but not delivered within this time is
// computed on the calling thread (the worker may have been put to sleep).
constexpr auto kLongestWait = std::chrono::microseconds(50);
// An idle worker spins this many times, then sleeps between looks, twice
// as long each time up to the longest sleep (the step loop waiting for a
// key, say, costs next to nothing).
constexpr int kIdleSpins = 4000;
constexpr auto kFirstSleep = std::chrono::microseconds(100);
constexpr auto kLongestSleep = std::chrono::microseconds(10000);

// The moons of one step.
struct StepMoons {
  MoonTimeArgs timeArgs;
  MoonState moons[kMoonCount];
};

// The worker's results. Only the worker writes a slot, and only for a step
// it has taken up: it writes step c + kSlots into the slot of step c only
// after the calling thread has gone past c, and it writes its steps in the
// order it took them up, so a slot whose number the calling thread sees is
// not being written.
struct alignas(64) Slot {
  std::atomic<uint64_t> sequence{UINT64_MAX};  // of the moons held; stored after them
  StepMoons held;
};

// Steps the calling thread computed ahead, in slots of its own (a step the
// worker was late with may still be written into a shared slot).
struct OwnSlot {
  uint64_t sequence = UINT64_MAX;
  StepMoons held;
};

struct Plan {
  MoonStepContext context;
  double firstT = 0;           // Julian centuries, instant of the first step
  uint64_t firstSequence = 0;  // number of the first step; 0 before the first plan
};

// The instant of step u of the plan, from that of step s (u >= s): the
// repeated addition the clock makes.
double instantAhead(double t, double step, uint64_t s, uint64_t u) {
  for (; s < u; ++s) t = t + step;
  return t;
}

void computeInto(StepMoons& out, const MoonStepContext& context, double t) {
  computeMoonsAt(context, t, out.timeArgs, out.moons);
}

void copyOut(const StepMoons& from, MoonTimeArgs& timeArgs, MoonState moons[kMoonCount]) {
  timeArgs = from.timeArgs;
  std::memcpy(static_cast<void*>(moons), from.moons, sizeof from.moons);
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Processors this process may run on.
unsigned processorsAvailable() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(CPU_COUNT(&set));
#endif
  return std::thread::hardware_concurrency();
}

inline void pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

}  // namespace

struct MoonLookahead {
  // Shared by the two threads.
  // Each on a cache line of its own: one thread writes what the other reads.
  alignas(64) std::atomic<uint64_t> cursor{0};    // lowest number not taken up
  alignas(64) std::atomic<uint64_t> consumed{0};  // number of the calling thread's next step
  alignas(64) std::atomic<bool> stop{false};
  std::mutex planMutex;
  Plan sharedPlan;  // under planMutex
  Slot slots[kSlots];
  std::thread worker;
  void (*beforeDelivery)() = nullptr;

  // The calling thread's own.
  alignas(64) bool planned = false;
  Plan plan;
  uint64_t nextSequence = 0;  // number of the step expected next
  double expectedT = 0;       // its instant
  LookaheadCounts counts;
  OwnSlot own[kSlots];
};

namespace {

void runWorker(MoonLookahead& la) {
  Plan plan;
  uint64_t lastSequence = 0;  // the step whose instant t is
  double t = 0;
  int idle = 0;
  std::chrono::microseconds sleep = kFirstSleep;
  StepMoons computed;
  while (!la.stop.load(std::memory_order_relaxed)) {
    uint64_t c = la.cursor.load(std::memory_order_acquire);
    const uint64_t limit = la.consumed.load(std::memory_order_acquire) + kSlots;
    if (c >= limit || !la.cursor.compare_exchange_strong(c, c + 1, std::memory_order_acq_rel)) {
      if (++idle < kIdleSpins) {
        pause();
      } else {
        std::this_thread::sleep_for(sleep);
        sleep = std::min(2 * sleep, kLongestSleep);
      }
      continue;
    }
    idle = 0;
    sleep = kFirstSleep;
    // Step c is this thread's. A new plan moves the cursor under the lock,
    // so the plan read under the lock now is the one c belongs to, or a
    // later one that starts above c. First numbers are never used twice.
    {
      std::lock_guard<std::mutex> lock(la.planMutex);
      if (la.sharedPlan.firstSequence != plan.firstSequence) {
        plan = la.sharedPlan;
        lastSequence = plan.firstSequence;
        t = plan.firstT;
      }
    }
    if (plan.firstSequence == 0 || c < plan.firstSequence) continue;  // an earlier plan's step
    t = instantAhead(t, plan.context.step, lastSequence, c);
    lastSequence = c;
    // Computed here, then copied in one go: the slot's lines were last read
    // on the other processor.
    computeInto(computed, plan.context, t);
    if (la.beforeDelivery) la.beforeDelivery();
    Slot& slot = la.slots[c % kSlots];
    slot.held = computed;
    slot.sequence.store(c, std::memory_order_release);
  }
}

void newPlan(MoonLookahead& la, const MoonStepContext& context, double t) {
  la.plan.context = context;
  la.plan.firstT = t;
  {
    std::lock_guard<std::mutex> lock(la.planMutex);
    // The cursor moves past every number it has held: no step of an
    // earlier plan can carry the new plan's first number.
    la.plan.firstSequence = la.cursor.fetch_add(1, std::memory_order_acq_rel) + 1;
    la.sharedPlan = la.plan;
  }
  la.consumed.store(la.plan.firstSequence, std::memory_order_release);
  la.planned = true;
  la.nextSequence = la.plan.firstSequence;
  la.expectedT = t;
}

}  // namespace

void stopMoonLookahead(MoonLookahead* la) {
  if (!la) return;
  la->stop.store(true, std::memory_order_relaxed);
  if (la->worker.joinable()) la->worker.join();
  delete la;
}

std::unique_ptr<MoonLookahead, void (*)(MoonLookahead*)> startMoonLookahead(
    void (*beforeDelivery)()) {
  std::unique_ptr<MoonLookahead, void (*)(MoonLookahead*)> la(nullptr, stopMoonLookahead);
  if (processorsAvailable() < 2) return la;
  la.reset(new MoonLookahead);
  MoonLookahead& ref = *la;
  ref.beforeDelivery = beforeDelivery;
  ref.worker = std::thread([&ref] { runWorker(ref); });
  return la;
}

void takeLookaheadMoons(MoonLookahead& la, const MoonStepContext& context, double t,
                        MoonTimeArgs& timeArgs, MoonState moons[kMoonCount]) {
  // Before the flags are due projectMoon leaves them as they were: those
  // steps (the first two of a run) are computed here, outside any plan.
  if (context.flags == 0) {
    la.planned = false;
    computeMoonsAt(context, t, timeArgs, moons);
    ++la.counts.computedHere;
    return;
  }
  const bool follows = la.planned && sameBits(t, la.expectedT) &&
                       std::memcmp(&context, &la.plan.context, sizeof context) == 0;
  if (!follows) newPlan(la, context, t);
  const uint64_t s = la.nextSequence;
  uint64_t c = s;
  if (la.own[s % kSlots].sequence == s) {
    copyOut(la.own[s % kSlots].held, timeArgs, moons);  // computed here ahead
    ++la.counts.computedHere;
  } else if (la.cursor.compare_exchange_strong(c, s + 1, std::memory_order_acq_rel)) {
    computeMoonsAt(context, t, timeArgs, moons);  // nobody had taken it up
    ++la.counts.computedHere;
  } else {
    // The worker is on step s: take up later steps of the window meanwhile,
    // then wait for it, but not long.
    const Slot& wanted = la.slots[s % kSlots];
    auto waitStart = std::chrono::steady_clock::now();
    for (unsigned spin = 0;; ++spin) {
      if (wanted.sequence.load(std::memory_order_acquire) == s) {
        copyOut(wanted.held, timeArgs, moons);
        ++la.counts.taken;
        break;
      }
      uint64_t u = la.cursor.load(std::memory_order_acquire);
      if (u < s + kSlots &&
          la.cursor.compare_exchange_strong(u, u + 1, std::memory_order_acq_rel)) {
        OwnSlot& ahead = la.own[u % kSlots];
        computeInto(ahead.held, context, instantAhead(t, context.step, s, u));
        ahead.sequence = u;
        waitStart = std::chrono::steady_clock::now();
        continue;
      }
      if ((spin & 63) == 63 && std::chrono::steady_clock::now() - waitStart > kLongestWait) {
        computeMoonsAt(context, t, timeArgs, moons);
        ++la.counts.computedHere;
        break;
      }
      pause();
    }
  }
  la.consumed.store(s + 1, std::memory_order_release);
  la.nextSequence = s + 1;
  la.expectedT = t + context.step;  // as the clock adds the step
}

LookaheadCounts lookaheadCounts(const MoonLookahead& la) { return la.counts; }

}  // namespace saturnchart
