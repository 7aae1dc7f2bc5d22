#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Records the outputs of scripted runs of a saturnchart binary into a folder,
# one file per run (standard output, standard error and exit status, and the
# PNG or text files a run writes), so that a rework can be compared byte for
# byte with the program before it:
#
#   bash tools/record_runs.sh build/saturnchart /tmp/before
#   ... rework, rebuild ...
#   bash tools/record_runs.sh build/saturnchart /tmp/after
#   diff -r /tmp/before /tmp/after
#
# The runs cover both models of the tables, the track chart, and headless
# runs of the chart with every key, both dialogues, south up, mirrored,
# starts from the command line, the eyepiece view, and bad arguments.
set -uo pipefail
binary="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
out="$2"
root="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$root/examples/EYEPIECE.TXT" "$root/examples/OBJFL.TXT" "$work/"
cd "$work"

# run NAME ARGS...: standard output, error and status of one run, and every
# file it wrote into the work folder.
run() {
  local name="$1"
  shift
  "$binary" "$@" >"$out/$name.stdout" 2>"$out/$name.stderr" </dev/null
  echo "$?" >"$out/$name.status"
  for f in *; do
    case "$f" in EYEPIECE.TXT | OBJFL.TXT) continue ;; esac
    [ -e "$f" ] && mv "$f" "$out/$name.$f"
  done
}

run help --help
run bad-option --no-such-option
run bad-jd --ephemeris --jd abc

run eph-spec --ephemeris --jd 2460000.5 --count 40 --step 3600
run eph-spec-utc --ephemeris --utc 2026-12-24T19:00 --count 5 --step 86400
run eph-tass --ephemeris --model tass --jd 2460000.5 --count 40 --step 3600
run eph-tass-tt --ephemeris --model tass --tt --utc 2025-06-01T04:00:00 --count 10 --step 600
run eph-old --ephemeris --utc 1500-03-01T12:00 --count 3 --step 864000
run eph-far --ephemeris --jd 2451545 --count 3 --step 3e9
run events-tass --events --utc 2025-06-01T00:00 --days 10
run events-spec --events --model spec --utc 2026-12-24T00:00 --days 20
run events-short --events --jd 2460800.25 --days 0.5
run track-tass --track --utc 2026-12-01T00:00 --days 10 --png track.png
run track-spec --track --model spec --utc 2032-10-01T00:00 --days 5 --width-arcsec 300 --png track.png

D='D3,15,2024\r13.45\r3600\rN'
run hl-dialogue-date --headless --type "$D" --steps 50 --png screen.png --screen-text screen.txt
run hl-dialogue-jd --headless --type 'J2460000.5\r600\rY' --steps 30 --png screen.png --screen-text screen.txt
run hl-dialogue-errors --headless --type 'XD13,1\r1,2,2024\r2x\r12.3\r-60\rq' --steps 5 --png screen.png --screen-text screen.txt
run hl-out-of-range --headless --type 'J1e300\r2451545\r60\rN' --steps 3 --screen-text -
run hl-keys --headless --type "$D" --at 3:Z --at 6:ZZ --at 9:M --at 12:T --at 15:G --at 20:B \
  --at 25:F --at 30:S --at 35:R --at 40:G --at 45:xy --at 60:T --steps 80 --png screen.png --screen-text screen.txt
run hl-eyepiece --headless --type "$D" --at 5:EB --at 10:EA --at 15:EZ --at 20:R --steps 30 \
  --png screen.png --screen-text screen.txt
run hl-escape --headless --type "$D" --at 5:'\e' --steps 10 --png screen.png --screen-text screen.txt
run hl-escape-again --headless --type "$D" --at 5:'\eJ2451545\r60\rY' --steps 20 --png screen.png --screen-text screen.txt
run hl-quit --headless --type "$D" --at 5:'\eQ' --steps 20 --png screen.png --screen-text screen.txt
run hl-script-ends --headless --type 'D3,15' --png screen.png --screen-text screen.txt
run hl-utc-start --headless --utc 2026-12-24T19:00 --steps 40 --png screen.png --screen-text screen.txt
run hl-jd-south --headless --jd 2464000.5 --step 1800 --south-up --steps 40 --png screen.png --screen-text screen.txt
run hl-mirror --headless --utc 2025-03-23T00:00 --mirror --steps 20 --at 2:ZZZ --png screen.png --screen-text screen.txt
run hl-mirror-south --headless --utc 2030-01-01T00:00 --mirror --south-up --at 2:ZE --steps 20 --png screen.png --screen-text screen.txt
run hl-tass --headless --model tass --utc 2026-12-24T19:00 --steps 30 --at 5:Z --png screen.png --screen-text screen.txt
run hl-one-thread --headless --one-thread --type "$D" --at 10:FFF --at 400:B --steps 800 --png screen.png --screen-text screen.txt
run hl-long --headless --type 'D12,24,2026\r19\r60\rN' --at 100:T --at 30000:G --steps 40000 --png screen.png --screen-text screen.txt
run hl-time-stops --headless --jd 2451545 --step 3e14 --steps 30 --screen-text -
exit 0
