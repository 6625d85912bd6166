#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
# Any arguments go to the program (a syndicate file to open).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/deps.sh"
# A folder of its own, so running never reconfigures the test build.
build="${VORN_RUN_BUILD:-$top/build-run}"
source "$top/scripts/ccache.sh"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORN_BUILD_TESTS=OFF -DVORN_BUILD_BENCH=OFF \
  "${compiler_launcher[@]}" >/dev/null
cmake --build "$build" --parallel
exec "$build/Vorn/Vorn" "$@"
