#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that run the window under a virtual display:
#   source "$root/scripts/virtual-display.sh" SIZE NAME   (SIZE as 1400x1100x24)
# Makes a work folder with the example settings files and goes into it
# (work), starts Xvfb on a display of its own (xvfb_pid) and exports DISPLAY;
# on exit the program started as app_pid and Xvfb are stopped and the work
# folder removed. NAME heads the message when Xvfb does not start.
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
# The server picks a free number and writes it.
Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "$2: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
