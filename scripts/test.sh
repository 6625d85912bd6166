#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   scripts/test.sh              the normal build
#   scripts/test.sh --sanitize   a Debug build with AddressSanitizer, UBSan
#                                and leak checking (suppressions: scripts/lsan.supp)
# CMAKE_BUILD_PARALLEL_LEVEL bounds the build's jobs and the tests' processes
# (CTEST_PARALLEL_LEVEL the tests' alone); both default to the processors.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/deps.sh" --test
type=RelWithDebInfo
sanitize=OFF
build="${VORN_BUILD:-$top/build}"
if [ "${1:-}" = "--sanitize" ]; then
  type=Debug
  sanitize=ON
  build="${VORN_BUILD:-$top/build-sanitize}"
fi
source "$top/scripts/ccache.sh"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DVORN_SANITIZE="$sanitize" \
  "${compiler_launcher[@]}" >/dev/null
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}"
cmake --build "$build" --parallel "$jobs"
export QT_QPA_PLATFORM=offscreen
# Options given from outside come after ours and win.
export ASAN_OPTIONS="detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions='$top/scripts/lsan.supp'${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
ctest --test-dir "$build" --output-on-failure --parallel "${CTEST_PARALLEL_LEVEL:-$jobs}" --timeout 600
