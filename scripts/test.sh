#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   scripts/test.sh              the normal build, in build/
#   scripts/test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer, in build-asan/
# The normal run also builds the file access that reaches files through Qt alone (as on
# systems without POSIX) in build-qtfs/ and then runs the file-system and profile I/O
# tests (label "files") against it.
set -euo pipefail
# The encode tests fail rather than skip when FFmpeg or HandBrakeCLI is missing.
export CALVARO_REQUIRE_TOOLS=1
root=$(cd "$(dirname "$0")/.." && pwd)

build="$root/build"
extra=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  build="$root/build-asan"
  extra=(-DCMAKE_BUILD_TYPE=Debug -DCALVARO_SANITIZE=ON)
  # Qt and fontconfig keep caches alive until exit on purpose; those are not our leaks.
  export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi

bash "$root/scripts/install-deps.sh" test
source "$root/scripts/compiler-cache.sh"
cmake -S "$root" -B "$build" -G Ninja -DCALVARO_WERROR=ON -DCALVARO_BUILD_TESTS=ON \
  "${extra[@]}" "${launcher[@]}"
cmake --build "$build" -j"$(nproc)"

if [ "${1:-}" != "--sanitize" ]; then
  # The Qt-only tree builds while the normal tree's tests run, at the lowest priority: it
  # takes mostly the cores those tests leave idle and barely slows them. Built after the
  # normal tree, it finds the libraries above the file layer, which compile alike in both,
  # in the compiler cache. Its tests then run at the normal priority beside the normal
  # tree's, since some of them wait on each other's file locks with a patience of seconds.
  # Its output is shown when it is done.
  qtfs="$root/build-qtfs"
  mkdir -p "$qtfs"
  qtfs_log="$qtfs/test-sh.log"
  # A process group of its own (set -m) lets a failure stop it; a session of its own would
  # not do, as the kernel's autogroups would then share the cores out evenly again.
  set -m
  (
    nice -n 19 cmake -S "$root" -B "$qtfs" -G Ninja -DCALVARO_WERROR=ON \
      -DCALVARO_BUILD_TESTS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCALVARO_BUILD_GUI=OFF \
      -DCALVARO_QT_FILE_SYSTEM=ON "${launcher[@]}"
    # Only what those tests run: calvaro_add_test names each test's program after the test,
    # and the programs' own dependencies (calvaro-profile) come along.
    mapfile -t targets < <(cd "$qtfs" && ctest -N -L files | sed -n 's/^ *Test *#[0-9]*: //p')
    nice -n 19 cmake --build "$qtfs" -j"$(nproc)" --target "${targets[@]}"
    cd "$qtfs" && ctest --output-on-failure -j"$(nproc)" -L files
  ) >"$qtfs_log" 2>&1 &
  qtfs_pid=$!
  set +m
  # A failure of the normal tree's tests stops the Qt-only tree too.
  trap 'kill -- -"$qtfs_pid" 2>/dev/null || true' EXIT
fi

# One test more than there are cores: several spend much of their time waiting on the
# programs they run (HandBrakeCLI starting, a lock's patience, the virtual X server).
(cd "$build" && ctest --output-on-failure -j"$(($(nproc) + 1))")

if [ "${1:-}" != "--sanitize" ]; then
  status=0
  wait "$qtfs_pid" || status=$?
  trap - EXIT
  cat "$qtfs_log"
  if [ "$status" -ne 0 ]; then
    echo "test.sh: the Qt-only tree did not build or its tests failed" >&2
    exit "$status"
  fi
fi
