#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   scripts/test.sh              the normal build, in build/
#   scripts/test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer, in build-asan/
# The normal run then builds the file access that reaches files through Qt alone (as on
# systems without POSIX) in build-qtfs/ and runs the file-system and profile I/O tests
# (label "files") against it.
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

bash "$root/scripts/install-deps.sh" all
source "$root/scripts/compiler-cache.sh"
cmake -S "$root" -B "$build" -G Ninja -DCALVARO_WERROR=ON -DCALVARO_BUILD_TESTS=ON \
  "${extra[@]}" "${launcher[@]}"
cmake --build "$build" -j"$(nproc)"
(cd "$build" && ctest --output-on-failure -j"$(nproc)")

if [ "${1:-}" != "--sanitize" ]; then
  qtfs="$root/build-qtfs"
  cmake -S "$root" -B "$qtfs" -G Ninja -DCALVARO_WERROR=ON -DCALVARO_BUILD_TESTS=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCALVARO_BUILD_GUI=OFF -DCALVARO_QT_FILE_SYSTEM=ON \
    "${launcher[@]}"
  # Only what those tests run: calvaro_add_test names each test's program after the test,
  # and the programs' own dependencies (calvaro-profile) come along.
  mapfile -t targets < <(cd "$qtfs" && ctest -N -L files | sed -n 's/^ *Test *#[0-9]*: //p')
  cmake --build "$qtfs" -j"$(nproc)" --target "${targets[@]}"
  (cd "$qtfs" && ctest --output-on-failure -j"$(nproc)" -L files)
fi
