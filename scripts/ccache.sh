# Sourced by the build scripts (needs $top, the source tree): compiles through
# ccache when it is installed. Paths below the source tree are hashed
# relative to it, so a fresh clone in another folder reuses what an earlier
# clone compiled.
compiler_launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$top}"
  export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
  compiler_launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
