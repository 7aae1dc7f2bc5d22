#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what saturnchart needs to build and test on Debian, if missing;
# with --fuzz also what the fuzz targets need, with --window-check what the
# check of the window under a virtual display needs.
# Non-interactive; works as root, or through sudo otherwise.
set -euo pipefail

# time: /usr/bin/time, for the throughput figures of the README.
# scdoc makes the manual page; dpkg-dev (dpkg-shlibdeps) and file let CPack
# work out the package's Depends; desktop-file-utils and man-db check the
# installed desktop entry and manual page.
# libfmt-dev: {fmt}, used header-only for the number texts.
# tzdata: the zone database behind --tz.
# libjpeg62-turbo-dev, libexif-dev, libcfitsio-dev: the photographs of
# --identify (JPEG, its EXIF time, FITS).
# python3-icalendar: a calendar parser that the tests read the --format ics
# output with.
packages=(cmake g++ make python3 pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libsdl2-dev libpng-dev console-setup-linux liberfa-dev time clang-format
          scdoc dpkg-dev file desktop-file-utils man-db libfmt-dev tzdata
          libjpeg62-turbo-dev libexif-dev libcfitsio-dev python3-icalendar)
# The fuzz targets need clang with libFuzzer (scripts/fuzz.sh asks with --fuzz).
fuzz_packages=(clang-14 libclang-rt-14-dev)
# The window under Xvfb, driven by xdotool, photographed with ImageMagick's
# import (scripts/window-check.sh asks with --window-check).
window_packages=(xvfb xauth xdotool imagemagick)
if [ "${1:-}" = "--fuzz" ]; then
  packages+=("${fuzz_packages[@]}")
fi
if [ "${1:-}" = "--window-check" ]; then
  packages+=("${window_packages[@]}")
fi
if [ "${SATURNCHART_EXTRA_PACKAGES:-}" != "" ]; then
  # shellcheck disable=SC2206
  packages+=(${SATURNCHART_EXTRA_PACKAGES})
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi
echo "install-deps: installing ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
