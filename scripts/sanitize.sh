#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the whole test suite and the soak driver under AddressSanitizer and
# UndefinedBehaviorSanitizer (every report is fatal; with float-cast-overflow,
# an out-of-range conversion of a double to an integer, which GCC's
# "undefined" leaves out) into build-sanitize/
# (or $SANITIZE_BUILD_DIR) and runs the suite through CTest; then the app
# tests under ThreadSanitizer (build-tsan/, or $TSAN_BUILD_DIR), for the
# second thread that computes the moons of unpaced runs ahead.
#
#   scripts/sanitize.sh                   build everything, run the suite
#   scripts/sanitize.sh --build TARGET... build only these targets
#
# Locals the code forgets to set are filled with a byte pattern
# (-ftrivial-auto-var-init=pattern), so that a use of one shows as a wrong
# value in the tests, or as a bool that is neither 0 nor 1 to UBSan.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${SANITIZE_BUILD_DIR:-$root/build-sanitize}"
bash "$root/scripts/install-deps.sh"
# The machine may be shared: at most 8 jobs.
jobs="$(nproc)"
if [ "$jobs" -gt 8 ]; then jobs=8; fi

flags="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
flags="$flags -ftrivial-auto-var-init=pattern"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSATURNCHART_WINDOW=OFF -DSATURNCHART_BENCH=OFF -DSATURNCHART_SOAK=ON \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined,float-cast-overflow" >/dev/null

if [ "${1:-}" = "--build" ]; then
  shift
  cmake --build "$build" -j"$jobs" --target "$@"
  exit 0
fi
cmake --build "$build" -j"$jobs"

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# Temporary files of the tests in a folder of this run only.
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export TEST_TMPDIR="$tmp"
cd "$build"
ctest --output-on-failure -j"$jobs"

# ThreadSanitizer: the app tests, which run the chart with and without the
# second thread.
tsan="${TSAN_BUILD_DIR:-$root/build-tsan}"
cmake -S "$root" -B "$tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSATURNCHART_WINDOW=OFF -DSATURNCHART_BENCH=OFF -DSATURNCHART_LTO=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread" -DCMAKE_C_FLAGS="-fsanitize=thread" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build "$tsan" -j"$jobs" --target test_chart
(cd "$root/tests" && TSAN_OPTIONS="halt_on_error=1" "$tsan/test_chart" --gtest_filter='*Lookahead*')
