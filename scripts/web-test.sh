#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser edition's tests: builds the page (scripts/web.sh --build) and
# runs web/tests/ with node's test runner in headless Chromium, comparing
# the page's screens with the native headless runner of build/ (or
# $BUILD_DIR), which scripts/build.sh makes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
native="${BUILD_DIR:-$root/build}"
web="${WEB_BUILD_DIR:-$root/build-web}"
if [ ! -x "$native/saturnchart" ]; then
  bash "$root/scripts/install-deps.sh"
  bash "$root/scripts/build.sh"
fi
bash "$root/scripts/web.sh" --build "$web"
SATURNCHART_WEB_DIR="$web" SATURNCHART_BINARY="$native/saturnchart" \
  node --test "$root/web/tests/"
