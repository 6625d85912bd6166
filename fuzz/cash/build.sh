#!/usr/bin/env bash
# Builds the fuzzer of the cash wager stream with clang's libFuzzer and
# AddressSanitizer/UndefinedBehaviorSanitizer, and optionally runs it.
#   fuzz/cash/build.sh                  build into build-fuzz/cash/wager_fuzzer
#   fuzz/cash/build.sh run [seconds]    build, then fuzz (default 600 s) from
#                                       corpus/, keeping new inputs in the
#                                       work corpus and crashes in regressions/
# Every file in corpus/ and regressions/ is replayed by the cash_wager_test.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
top="$(cd "$here/../.." && pwd)"
out="${VORN_FUZZ_BUILD:-$top/build-fuzz/cash}"
cxx="${CXX_FUZZ:-clang++-14}"
mkdir -p "$out"

flags=(-std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined
       -fno-sanitize-recover=undefined -I"$top" $(pkg-config --cflags Qt6Core))
sources=(
  "$here/WagerFuzzer.cpp"
  "$top/plugins/cash/Cashgambleclasses.cpp"
  "$top/plugins/cash/CashReport.cpp"
  "$top/common/StreamString.cpp"
  "$top/platform/AnsiString.cpp"
  "$top/platform/Currency.cpp"
  "$top/platform/DateTime.cpp"
  "$top/platform/Exception.cpp"
  "$top/platform/Streams.cpp"
)
"$cxx" "${flags[@]}" "${sources[@]}" $(pkg-config --libs Qt6Core) -o "$out/wager_fuzzer"
echo "built $out/wager_fuzzer"

if [ "${1:-}" = "run" ]; then
  seconds="${2:-600}"
  work="$out/corpus"
  mkdir -p "$work"
  cp -n "$here"/corpus/* "$work"/ 2>/dev/null || true
  "$out/wager_fuzzer" "$work" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -artifact_prefix="$here/regressions/" -print_final_stats=1
fi
