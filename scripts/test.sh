#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   scripts/test.sh              the normal build
#   scripts/test.sh --sanitize   a Debug build with AddressSanitizer and UBSan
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
cmake --build "$build" --parallel
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
jobs="$(nproc 2>/dev/null || echo 2)"
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 600
