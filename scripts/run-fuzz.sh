#!/usr/bin/env bash
# Fuzzes the profile loader with libFuzzer (clang, ASan + UBSan) for a bounded time.
#   scripts/run-fuzz.sh [SECONDS]   default 60
# Runs from a copy of fuzz/corpus/ in build-fuzz/, so the seed corpus stays as committed.
# Exits non-zero when the fuzzer finds a crash, a leak, undefined behaviour or a broken
# round trip; the input that did it is left in build-fuzz/artifacts/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build="$root/build-fuzz"

bash "$root/scripts/install-deps.sh" all
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCALVARO_BUILD_FUZZ=ON -DCALVARO_BUILD_GUI=OFF -DCALVARO_BUILD_TESTS=OFF
cmake --build "$build" --target profile_loader_fuzzer -j"$(nproc)"

corpus="$build/corpus"
artifacts="$build/artifacts"
rm -rf "$corpus"
mkdir -p "$corpus" "$artifacts"
cp "$root"/fuzz/corpus/* "$corpus"/

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
"$build/fuzz/profile_loader_fuzzer" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=4096 \
  -dict="$root/fuzz/profile.dict" -artifact_prefix="$artifacts/" "$corpus"
