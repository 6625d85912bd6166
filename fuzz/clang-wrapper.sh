#!/usr/bin/env bash
# clang with the one GCC-only flag of the plug-in builds dropped:
# -fno-gnu-unique asks GCC not to emit STB_GNU_UNIQUE symbols, which clang
# never emits, so leaving it out changes nothing.
compiler="${VORN_FUZZ_REAL_CXX:-clang++}"
args=()
for a in "$@"; do
  [ "$a" = "-fno-gnu-unique" ] || args+=("$a")
done
exec "$compiler" "${args[@]}"
