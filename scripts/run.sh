#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds and runs saturnchart. Arguments go to the program.
# The settings files EYEPIECE.TXT and OBJFL.TXT are read from the current
# directory; without them the example files of examples/ are used.
#
# Without a display (no DISPLAY or WAYLAND_DISPLAY) and with no arguments
# but --site LAT,LON[,HEIGHT] and --tz ZONE (or SATURNCHART_SITE and
# SATURNCHART_TZ in the environment), there is no window to open: it says
# so, writes tonight's chart with the overlay as a PNG, prints the coming
# night's almanac in words and tells how to open the window or the page.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
program="${BUILD_DIR:-$root/build}/saturnchart"
here="$PWD"

site="${SATURNCHART_SITE:-}"
zone="${SATURNCHART_TZ:-}"
only_site_and_zone=true
args=("$@")
i=0
while [ $i -lt ${#args[@]} ]; do
  case "${args[$i]}" in
    --site) site="${args[$((i + 1))]:-}"; i=$((i + 2)) ;;
    --tz) zone="${args[$((i + 1))]:-}"; i=$((i + 2)) ;;
    *) only_site_and_zone=false; break ;;
  esac
done

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ] &&
   $only_site_and_zone; then
  # Tonight: 22:00 in the zone today, or now when that has passed or it is
  # before 06:00 (the night is under way).
  in_zone() {
    if [ "$zone" = local ]; then date "$@"; else TZ="${zone:-UTC}" date "$@"; fi
  }
  hour="$(in_zone +%H)"
  if [ "${hour#0}" -ge 6 ] && [ "${hour#0}" -lt 22 ]; then
    tonight="$(date -u -d "@$(in_zone -d 22:00 +%s)" +%Y-%m-%dT%H:%M)"
  else
    tonight="$(date -u +%Y-%m-%dT%H:%M)"
  fi
  picture="$here/saturnchart-tonight.png"
  echo "run: no display here (DISPLAY is not set), so no window: tonight's chart goes to $picture"
  site_args=()
  if [ -n "$site" ]; then site_args=(--site "$site"); fi
  # The chart's local time in the zone the almanac below uses.
  zone_args=()
  if [ -n "$zone" ]; then zone_args=(--tz "$zone"); fi
  settings="$here"
  if [ ! -f EYEPIECE.TXT ] || [ ! -f OBJFL.TXT ]; then settings="$root/examples"; fi
  "$program" --headless --utc "$tonight" --steps 1 --settings "$settings" "${site_args[@]}" \
    "${zone_args[@]}" --overlay-png "$picture"
  echo
  if [ -n "$site" ]; then
    "$program" --almanac --now --days 1 --format text --visible "${site_args[@]}" "${zone_args[@]}"
  else
    in_words=UT
    if [ -n "$zone" ]; then in_words="$zone time"; fi
    echo "(no --site given: the next 24 hours in $in_words, whether Saturn is up or not;"
    echo " give --site LAT,LON and --tz ZONE, or SATURNCHART_SITE and SATURNCHART_TZ, for your night)"
    "$program" --almanac --now --days 1 --format text "${zone_args[@]}"
  fi
  echo
  echo "To open the window, run bash scripts/run.sh where there is a display (or over ssh -X);"
  echo "for the page in a web browser, run bash scripts/web.sh and open http://127.0.0.1:8000/"
  exit 0
fi

if [ ! -f EYEPIECE.TXT ] || [ ! -f OBJFL.TXT ]; then
  echo "run: no EYEPIECE.TXT/OBJFL.TXT here, using the examples in $root/examples" >&2
  cd "$root/examples"
fi
exec "$program" "$@"
