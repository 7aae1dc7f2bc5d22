#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds saturnchart into build/ (or $BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
werror=()
if [ "${CI:-}" = "true" ]; then werror=(-DSATURNCHART_WERROR=ON); fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "${werror[@]}" "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
