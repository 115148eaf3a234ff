# Sourced by the build scripts (root set to the tree): sets launcher to the CMake options
# that compile through ccache when it is installed, and nothing when it is not. Paths
# below the tree are hashed relative to it, so a fresh clone elsewhere reuses the objects
# an earlier clone compiled.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
  # The builds use precompiled headers; ccache caches what uses them only with these.
  export CCACHE_SLOPPINESS=pch_defines,time_macros
fi
