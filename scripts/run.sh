#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds and runs saturnchart. Arguments go to the program.
# The settings files EYEPIECE.TXT and OBJFL.TXT are read from the current
# directory; without them the example files of examples/ are used.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
if [ ! -f EYEPIECE.TXT ] || [ ! -f OBJFL.TXT ]; then
  echo "run: no EYEPIECE.TXT/OBJFL.TXT here, using the examples in $root/examples" >&2
  cd "$root/examples"
fi
exec "${BUILD_DIR:-$root/build}/saturnchart" "$@"
