#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Soak test: the whole program in-process under a seeded pseudo-random key
# script that uses every command, built under AddressSanitizer and
# UndefinedBehaviorSanitizer (the build directory of scripts/sanitize.sh).
#
#   scripts/soak.sh [STEPS] [SEED] [MODEL] [--lookahead]
#                                  default 1000000 steps, seed 1, model spec
#
# --lookahead: the moons come from the second thread of unpaced runs, and
# every step's moons are checked bit for bit against the moons computed in
# place.
#
# Fails on a crash, a sanitizer report, "nan" or "inf" on the screen, a time
# outside the years the chart covers, or a wait for a key the script did not
# give (the driver prints the screen then).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
steps="${1:-1000000}"
seed="${2:-1}"
model="${3:-spec}"
bash "$root/scripts/sanitize.sh" --build saturnchart_soak >/dev/null
build="${SANITIZE_BUILD_DIR:-$root/build-sanitize}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
"$build/saturnchart_soak" --steps "$steps" --seed "$seed" --model "$model" "${@:4}"
