#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window checked as a user would, under a virtual display: tonight's
# chart (2026-12-24 19:00 UT) with the overlay, then F1 (help card), F12 (a
# screenshot file), F2 (overlay off), a --realtime start, and a start at the
# telescope with F3 (model), F6 (label size) and F5 (night mode). Writes the
# screenshots into OUTDIR (default build/window-check) to be looked at, and
# fails when the window does not open or F12 writes no PNG.
# Needs: bash scripts/install-deps.sh --window-check
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="${BINARY:-$root/build/saturnchart}"
out="${1:-$root/build/window-check}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
# A display of its own, in a work folder with the example settings.
source "$root/scripts/virtual-display.sh" 1400x1100x24 window-check

# start ARGS...: the program in the background, its window focused.
start() {
  "$binary" --zoom 2 "$@" >"$out/program.log" 2>&1 &
  app_pid=$!
  local window=""
  for _ in $(seq 50); do
    window="$(xdotool search --name saturnchart 2>/dev/null | head -1 || true)"
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "window-check: no window" >&2; exit 1; }
  xdotool windowfocus "$window"
  sleep 1
}
stop() {
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}
shot() { import -window root "$out/$1.png"; }
key() { xdotool key "$1"; sleep 0.6; }

start --utc 2026-12-24T19:00 --step 1
shot 1-tonight
key F1
shot 2-help-card
key F12
ls saturnchart-*.png >/dev/null 2>&1 || { echo "window-check: F12 wrote no PNG" >&2; exit 1; }
cp saturnchart-*.png "$out/3-f12-file.png"
shot 3-after-f12
key F1
key F2
shot 4-overlay-off
key F2
shot 5-overlay-on
stop

start --realtime
shot 6-realtime
date -u "+window-check: real time started at %Y-%m-%d %H:%M:%S UT" | tee "$out/realtime.txt"
key f
shot 7-realtime-left
stop
# At the telescope: Sydney's evening through a Newtonian, then the other
# model (F3), larger labels (F6), the night mode (F5) and its screenshot.
start --utc 2026-12-25T10:30 --step 1 --site -33.87,151.21 --tz Australia/Sydney --optics newtonian
shot 8-sydney-newtonian
rm -f saturnchart-*.png
key F3
shot 9-other-model
key F6
key F5
shot 10-night
key F12
ls saturnchart-*.png >/dev/null 2>&1 || { echo "window-check: F12 wrote no PNG at night" >&2; exit 1; }
cp saturnchart-*.png "$out/11-night-f12-file.png"
stop
echo "window-check: screenshots in $out"
