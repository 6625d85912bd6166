#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UBSan, and
# runs the syndicate reader's fuzzer.
#   fuzz/build.sh                 build only
#   fuzz/build.sh run [seconds] [libFuzzer options...]
#                                 build, then fuzz (default 600 s) from the
#                                 seeds into fuzz/corpus-work/; inputs that
#                                 fail go to <build>/fuzz/findings/
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${VORN_FUZZ_BUILD:-$top/build-fuzz}"
cc="${CC:-clang}"
cxx="${CXX:-clang++}"
command -v "$cxx" >/dev/null || { cc=clang-14; cxx=clang++-14; }
CC="$cc" CXX="$cxx" cmake -S "$top" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVORN_BUILD_FUZZ=ON -DVORN_SANITIZE=ON -DVORN_WERROR=OFF \
  -DVORN_BUILD_TESTS=OFF -DVORN_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" >/dev/null
cmake --build "$build" --target syndicate_reader_fuzz

if [ "${1:-}" = "run" ]; then
  seconds="${2:-600}"
  work="$top/fuzz/corpus-work"
  findings="$build/fuzz/findings"
  mkdir -p "$work" "$findings"
  export QT_QPA_PLATFORM=offscreen
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
  "$build/fuzz/syndicate_reader_fuzz" "$work" "$top/fuzz/syndicate/corpus" \
    -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=512 -timeout=10 \
    -artifact_prefix="$findings/" -print_final_stats=1 "${@:3}"
fi
