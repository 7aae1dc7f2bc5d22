#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser edition: installs what is missing (scripts/install-web-deps.sh),
# builds the core and the page with Emscripten, and serves the page on
# http://127.0.0.1:8000/ (Ctrl-C stops the server).
#
#   bash scripts/web.sh              # build into build-web/ and serve it
#   bash scripts/web.sh --build DIR  # only build, into DIR
#
# DIR then holds the page (index.html, page.js, touch.js, offline.js,
# style.css, manifest.webmanifest, icons/, sw.js, wasm_file.js, core_worker.js,
# saturnchart.js, saturnchart.wasm and saturnchart-plain.wasm, examples/),
# with the Emscripten builds in DIR/cmake and DIR/cmake-plain (without
# WebAssembly's vectors) and ERFA's sources in DIR/erfa.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
serve=1
out="$root/build-web"
if [ "${1:-}" = "--build" ]; then
  serve=0
  out="${2:?usage: web.sh --build DIR}"
elif [ $# -gt 0 ]; then
  echo "usage: bash scripts/web.sh [--build DIR]" >&2
  exit 2
fi
mkdir -p "$out"
out="$(cd "$out" && pwd)"

bash "$root/scripts/install-web-deps.sh" "$out"
erfa_src="$(ls -d "$out"/erfa/erfa-*/src | head -n 1)"

# Emscripten's JavaScript optimizer finds Debian's acorn through NODE_PATH.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
werror=()
if [ "${CI:-}" = "true" ]; then werror=(-DSATURNCHART_WERROR=ON); fi
emcmake cmake -S "$root" -B "$out/cmake" -DCMAKE_BUILD_TYPE=Release \
  -DSATURNCHART_ERFA_SOURCE="$erfa_src" "${werror[@]}" >/dev/null
jobs="$(nproc)"
if [ "$jobs" -gt 8 ]; then jobs=8; fi
cmake --build "$out/cmake" --target saturnchart_web -j"$jobs"
# The same program without WebAssembly's vectors, for browsers without them
# (web/wasm_file.js chooses).
emcmake cmake -S "$root" -B "$out/cmake-plain" -DCMAKE_BUILD_TYPE=Release -DSATURNCHART_WASM_SIMD=OFF \
  -DSATURNCHART_ERFA_SOURCE="$erfa_src" "${werror[@]}" >/dev/null
cmake --build "$out/cmake-plain" --target saturnchart_web -j"$jobs"

cp "$root"/web/index.html "$root"/web/page.js "$root"/web/page_input.js "$root"/web/style.css "$out/"
cp "$root"/web/touch.js "$root"/web/offline.js "$root"/web/manifest.webmanifest "$out/"
cp "$root"/web/identify.js "$root"/web/wasm_file.js "$root"/web/core_worker.js "$out/"
cp "$out/cmake/saturnchart.js" "$out/cmake/saturnchart.wasm" "$out/"
cp "$out/cmake-plain/saturnchart.wasm" "$out/saturnchart-plain.wasm"
cmp -s "$out/cmake/saturnchart.js" "$out/cmake-plain/saturnchart.js" ||
  { echo "web: the two builds' saturnchart.js differ" >&2; exit 1; }
mkdir -p "$out/examples"
cp "$root/examples/EYEPIECE.TXT" "$root/examples/OBJFL.TXT" "$out/examples/"
# The icons of the web app manifest, from the program's icon.
if [ ! -f "$out/icons/saturnchart-512.png" ] || [ "$root/tools/draw_icon.py" -nt "$out/icons/saturnchart-512.png" ]; then
  python3 "$root/tools/draw_icon.py" "$out/icons" 192 512
fi
# Last, the service worker: every file of the page (cmake/ and erfa/ are the
# build's) for its cache, and their hash as its version.
files="$(cd "$out" && find . -path ./cmake -prune -o -path ./cmake-plain -prune -o -path ./erfa -prune -o -type f ! -name sw.js -print |
  sed 's|^\./||' | LC_ALL=C sort)"
version="$(cd "$out" && printf '%s\n' "$files" | xargs sha256sum | sha256sum | cut -c1-16)"
list="'./'"
while IFS= read -r f; do list="$list, '$f'"; done <<<"$files"
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$list|" "$root/web/sw.js" >"$out/sw.js"
echo "web: the page is in $out"

if [ "$serve" -eq 1 ]; then
  echo "web: serving http://127.0.0.1:8000/ (Ctrl-C stops)"
  cd "$out"
  exec python3 -m http.server 8000 --bind 127.0.0.1
fi
