#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
# Any arguments go to the program (a syndicate file to open).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/deps.sh"
build="${VORN_BUILD:-$top/build}"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORN_BUILD_TESTS=OFF -DVORN_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel
exec "$build/Vorn/Vorn" "$@"
