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
work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp "$root/examples/EYEPIECE.TXT" "$root/examples/OBJFL.TXT" "$work/"
cd "$work"
Xvfb -displayfd 3 -screen 0 2600x2000x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "window-cpu: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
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
