#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package saturnchart_VERSION_amd64.deb with CPack into
# build/ (or $BUILD_DIR): the program, its manual page, desktop entry, icon
# and example settings files under /usr, with Depends on the runtime packages
# of the libraries it links (SDL2, libpng, ERFA), as dpkg-shlibdeps finds them.
# Install it with: apt install ./build/saturnchart_VERSION_amd64.deb
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
cd "$build"
cpack -G DEB >/dev/null
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' CMakeCache.txt)"
package="$build/saturnchart_${version}_$(dpkg --print-architecture).deb"
[ -f "$package" ] || { echo "package: $package was not made" >&2; exit 1; }
echo "$package"
dpkg-deb --field "$package" Package Version Architecture Depends
