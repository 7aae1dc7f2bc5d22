// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/stop_signals.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

namespace saturnchart {

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2};
constexpr int kCount = sizeof kStopSignals / sizeof kStopSignals[0];

volatile sig_atomic_t signalArrived = 0;  // the signal number, 0 for none
int depth = 0;                            // HeldStopSignals alive
struct sigaction before[kCount];
pthread_t mainThread;
const char* temporaryFile = nullptr;  // removed by stopPromptly

extern "C" void noteStopSignal(int number) {
  signalArrived = number;
  // The main thread's blocked call is to return, wherever the signal landed.
  if (!pthread_equal(pthread_self(), mainThread)) pthread_kill(mainThread, number);
}

// The action a stop signal had before the first HeldStopSignals.
void restoreActions() {
  for (int i = 0; i < kCount; ++i)
    if (before[i].sa_handler != SIG_IGN) sigaction(kStopSignals[i], &before[i], nullptr);
}

}  // namespace

HeldStopSignals::HeldStopSignals() {
  if (depth++ > 0) return;
  signalArrived = 0;
  mainThread = pthread_self();
  for (int i = 0; i < kCount; ++i) {
    sigaction(kStopSignals[i], nullptr, &before[i]);
    if (before[i].sa_handler == SIG_IGN) continue;
    struct sigaction held = {};
    held.sa_handler = noteStopSignal;
    sigemptyset(&held.sa_mask);
    held.sa_flags = 0;  // no SA_RESTART: a blocked call returns EINTR
    sigaction(kStopSignals[i], &held, nullptr);
  }
}

HeldStopSignals::~HeldStopSignals() {
  if (--depth > 0) return;
  restoreActions();
  const int number = signalArrived;
  signalArrived = 0;
  if (number != 0) raise(number);
}

bool HeldStopSignals::arrived() { return signalArrived != 0; }

void HeldStopSignals::stopPromptly() {
  const int number = signalArrived;
  if (number == 0) return;
  if (temporaryFile) unlink(temporaryFile);
  restoreActions();
  // The signal was caught, so its action before was the default or a
  // handler of the program's caller; either way it ends the program here.
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, number);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(number);
  _exit(128 + number);  // a handler that returned
}

void HeldStopSignals::noteTemporaryFile(const char* path) {
  temporaryFile = path && *path ? path : nullptr;
}

}  // namespace saturnchart
