// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/stop_signals.h"

#include <signal.h>

namespace saturnchart {

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM};
constexpr int kCount = sizeof kStopSignals / sizeof kStopSignals[0];

volatile sig_atomic_t signalArrived = 0;  // the signal number, 0 for none
int depth = 0;                            // HeldStopSignals alive
struct sigaction before[kCount];

extern "C" void noteStopSignal(int number) { signalArrived = number; }

}  // namespace

HeldStopSignals::HeldStopSignals() {
  if (depth++ > 0) return;
  signalArrived = 0;
  for (int i = 0; i < kCount; ++i) {
    sigaction(kStopSignals[i], nullptr, &before[i]);
    if (before[i].sa_handler == SIG_IGN) continue;
    struct sigaction held = {};
    held.sa_handler = noteStopSignal;
    sigemptyset(&held.sa_mask);
    held.sa_flags = SA_RESTART;
    sigaction(kStopSignals[i], &held, nullptr);
  }
}

HeldStopSignals::~HeldStopSignals() {
  if (--depth > 0) return;
  for (int i = 0; i < kCount; ++i)
    if (before[i].sa_handler != SIG_IGN) sigaction(kStopSignals[i], &before[i], nullptr);
  const int number = signalArrived;
  signalArrived = 0;
  if (number != 0) raise(number);
}

bool HeldStopSignals::arrived() { return signalArrived != 0; }

}  // namespace saturnchart
