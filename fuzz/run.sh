#!/usr/bin/env bash
# Builds the libFuzzer programs (clang, AddressSanitizer and UBSan) into
# build-fuzz/ and runs one of them.
#   fuzz/run.sh                     build every fuzzer
#   fuzz/run.sh <name> [seconds] [libFuzzer options...]
#       build fuzz_<name>, then fuzz it for the seconds given (default 600)
#       from fuzz/<name>/corpus and fuzz/<name>/regressions. New inputs grow
#       build-fuzz/work/<name>/; an input that fails is written to
#       build-fuzz/findings/<name>/ (keep it in fuzz/<name>/regressions/ once
#       the fault is mended). Add -jobs=N to run N fuzzing processes.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${VORN_FUZZ_BUILD:-$top/build-fuzz}"
cc="${CC:-clang}"
cxx="${CXX:-clang++}"
command -v "$cxx" >/dev/null || { cc=clang-14; cxx=clang++-14; }
source "$top/scripts/ccache.sh"
CC="$cc" CXX="$cxx" cmake -S "$top" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVORN_BUILD_FUZZ=ON -DVORN_SANITIZE=ON -DVORN_WERROR=OFF \
  -DVORN_BUILD_TESTS=OFF -DVORN_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" "${compiler_launcher[@]}" >/dev/null

name="${1:-}"
if [ -z "$name" ]; then
  cmake --build "$build"
  exit 0
fi
[ -d "$top/fuzz/$name" ] || { echo "no fuzzer '$name' (fuzz/$name/)" >&2; exit 2; }
cmake --build "$build" --target "fuzz_$name"
seconds="${2:-600}"
work="$build/work/$name"
findings="$build/findings/$name"
mkdir -p "$work" "$findings"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}"
export LSAN_OPTIONS="suppressions='$top/scripts/lsan.supp'${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
inputs=()
for folder in corpus regressions; do
  [ -d "$top/fuzz/$name/$folder" ] && inputs+=("$top/fuzz/$name/$folder")
done
cd "$build"
exec "$build/fuzz/fuzz_$name" "$work" "${inputs[@]}" \
  -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=512 -timeout=10 \
  -artifact_prefix="$findings/" -print_final_stats=1 "${@:3}"
