#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets (fuzz/fuzz_*.cpp) with clang, under
# AddressSanitizer and UndefinedBehaviorSanitizer, into build-fuzz/ (or
# $FUZZ_BUILD_DIR), and runs each one for a bounded time, all at once.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]   default 60 s, every target
#
# Each target starts from its seed corpus in fuzz/corpus/NAME (read only)
# and keeps what it finds in build-fuzz/corpus/NAME. A crash, a sanitizer
# report, a failed check or a timeout fails the script; the input is left in
# build-fuzz/artifacts/TARGET/ and can be replayed with
#   build-fuzz/TARGET build-fuzz/artifacts/TARGET/crash-...
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
[ $# -gt 0 ] && shift
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
cc="${FUZZ_CC:-clang-14}"
cxx="${FUZZ_CXX:-clang++-14}"
bash "$root/scripts/install-deps.sh" --fuzz

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in "$root"/fuzz/fuzz_*.cpp; do
    name="$(basename "$source" .cpp)"
    targets+=("$name")
  done
fi

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
  -DSATURNCHART_WINDOW=OFF -DSATURNCHART_BENCH=OFF -DSATURNCHART_TESTS=OFF -DSATURNCHART_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
jobs="$(nproc)"  # the machine may be shared: at most 8 jobs
if [ "$jobs" -gt 8 ]; then jobs=8; fi
cmake --build "$build" -j"$jobs" --target "${targets[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
pids=()
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  seeds="$root/fuzz/corpus/${target#fuzz_}"
  mkdir -p "$corpus" "$artifacts"
  "$build/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "$seeds" \
    >"$build/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  if wait "${pids[$i]}"; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$target.log" | tail -1)"
    echo "fuzz: $target: ${runs:-?} inputs in ${seconds} s, no failure"
  else
    failed=$((failed + 1))
    echo "fuzz: $target FAILED; the end of its log ($build/$target.log):"
    tail -n 60 "$build/$target.log"
  fi
done
echo "fuzz: $(( ${#targets[@]} - failed )) passed, $failed failed"
[ "$failed" -eq 0 ]
