#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the browser edition needs, if missing: Debian's emscripten,
# chromium and node with npm; fetches ERFA's Debian source package into
# BUILD_DIR/erfa (a deb-src entry for the archive that already serves ERFA's
# binary packages is added when apt has none); npm-installs puppeteer-core
# into web/tests/node_modules (it downloads no browser: the tests drive
# /usr/bin/chromium).
#
#   bash scripts/install-web-deps.sh BUILD_DIR
#
# Non-interactive; works as root, or through sudo otherwise.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?usage: install-web-deps.sh BUILD_DIR}"
mkdir -p "$build"
build="$(cd "$build" && pwd)"

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  as_root=(false)
fi
apt_get() {
  if [ "${as_root[0]:-}" = false ]; then
    echo "install-web-deps: need root or sudo for: apt-get $*" >&2
    exit 1
  fi
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@"
}
updated=0
apt_update() {
  if [ "$updated" -eq 0 ]; then
    apt_get update -qq
    updated=1
  fi
}

# --- Debian packages --------------------------------------------------------
# dpkg-dev: dpkg-source, which unpacks the source package; libfmt-dev: the
# number texts' {fmt} headers, which the WebAssembly build compiles too.
packages=(emscripten chromium dpkg-dev python3 gzip cmake make libfmt-dev console-setup-linux)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# node and npm: a node that is already there (with its own npm) is kept.
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-web-deps: installing ${missing[*]}"
  apt_update
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi

# --- ERFA's C sources, from its Debian source package -----------------------
# The archive and suite: those apt serves liberfa1 from (the first line of
# `apt-cache policy` naming a Packages index of an http(s) archive).
erfa_archive() {
  apt-cache policy liberfa1 2>/dev/null |
    awk '$2 ~ /^https?:\/\// && $NF == "Packages" { print $2, $3; exit }'
}
has_deb_src() {
  # A deb-src line or stanza for URI anywhere in apt's sources.
  local uri="$1"
  grep -shE "^[[:space:]]*deb-src([[:space:]]|\[).*${uri//./\\.}([[:space:]/]|$)" \
    /etc/apt/sources.list /etc/apt/sources.list.d/*.list | grep -q . && return 0
  awk -v uri="$uri" '
    BEGIN { RS = ""; found = 0 }
    /(^|\n)Types:[^\n]*deb-src/ && index($0, uri) { found = 1 }
    END { exit found ? 0 : 1 }' /etc/apt/sources.list.d/*.sources 2>/dev/null
}
# Signed-By of the stanza (deb822) that names URI, if any.
signed_by_of() {
  local uri="$1"
  awk -v uri="$uri" '
    BEGIN { RS = "" }
    index($0, uri) {
      n = split($0, lines, "\n")
      for (i = 1; i <= n; i++) if (lines[i] ~ /^Signed-By:/) { sub(/^Signed-By:[[:space:]]*/, "", lines[i]); print lines[i]; exit }
    }' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n 1
}

erfa_dir="$build/erfa"
if ! ls "$erfa_dir"/erfa-*/src/epv00.c >/dev/null 2>&1; then
  read -r uri suite_component < <(erfa_archive || true) || true
  if [ -z "${uri:-}" ]; then
    apt_update
    read -r uri suite_component < <(erfa_archive || true) || true
  fi
  if [ -z "${uri:-}" ]; then
    echo "install-web-deps: apt knows no archive that serves liberfa1" >&2
    exit 1
  fi
  suite="${suite_component%%/*}"
  component="${suite_component#*/}"
  if ! has_deb_src "$uri"; then
    echo "install-web-deps: adding a deb-src entry for $uri $suite $component"
    list=/etc/apt/sources.list.d/saturnchart-deb-src.sources
    # None when apt has no deb822 files (sources.list alone, as debootstrap leaves it).
    signed_by="$(signed_by_of "$uri" || true)"
    {
      echo "Types: deb-src"
      echo "URIs: $uri"
      echo "Suites: $suite"
      echo "Components: $component"
      # A keyring path only (an inline key block is left to apt's keyrings).
      case "$signed_by" in /*) echo "Signed-By: $signed_by" ;; esac
    } | "${as_root[@]}" tee "$list" >/dev/null
    updated=0
  fi
  apt_update
  rm -rf "$erfa_dir.part"
  mkdir -p "$erfa_dir.part"
  (cd "$erfa_dir.part" && apt-get source -qq erfa >/dev/null)
  rm -rf "$erfa_dir"
  mv "$erfa_dir.part" "$erfa_dir"
fi

# --- puppeteer-core, for the browser tests ----------------------------------
web_tests="$root/web/tests"
if [ ! -f "$web_tests/node_modules/puppeteer-core/package.json" ]; then
  echo "install-web-deps: npm ci in web/tests (puppeteer-core)"
  (cd "$web_tests" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
