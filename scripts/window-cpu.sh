#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's share of a core while it animates, as docs/PERFORMANCE.md
# measures it: the chart of 2026-12-24 19:00 UT at 60 steps a second under
# a virtual display, the program's own processor time (user and system,
# /proc/PID/stat) over SECONDS after a settling second, as a percentage.
#   bash scripts/window-cpu.sh [SECONDS] [PROGRAM ARGUMENTS...]
#   BINARY=/path/to/saturnchart bash scripts/window-cpu.sh 60 --zoom 4 --no-overlay
# Prints "cpu N.N %". Needs Xvfb (bash scripts/install-deps.sh --window-check).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="${BINARY:-$root/build/saturnchart}"
seconds="${1:-60}"
shift || true
source "$root/scripts/virtual-display.sh" 2600x2000x24 window-cpu
"$binary" --utc 2026-12-24T19:00 --rate 60 "$@" >/dev/null 2>&1 &
app_pid=$!
sleep 1
ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
hz="$(getconf CLK_TCK)"
first="$(ticks)"
sleep "$seconds"
last="$(ticks)"
awk -v a="$first" -v b="$last" -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "cpu %.1f %%\n", 100 * (b - a) / hz / s }'
