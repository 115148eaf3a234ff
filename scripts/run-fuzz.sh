#!/usr/bin/env bash
# Fuzzes with libFuzzer (clang, ASan + UBSan) for a bounded time in total:
#   profile_loader        .epfx bytes                      two fifths of the time
#   profile_json          write's JSON input               a fifth
#   set_pair              set's KEY=VALUE argument         a fifth
#   handbrake_round_trip  a HandBrake preset file          a fifth
#   scripts/run-fuzz.sh [SECONDS]   default 60 (24 + 12 + 12 + 12)
# Each runs from a copy of its seed corpus in build-fuzz/, so the seeds stay as committed.
# Exits non-zero when a fuzzer finds a crash, a leak, undefined behaviour or a broken
# round trip; the input that did it is left in build-fuzz/artifacts/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build="$root/build-fuzz"

# target, seed corpus, dictionary, share of the time in fifths
targets=(
  "profile_loader corpus profile.dict 2"
  "profile_json corpus_json json.dict 1"
  "set_pair corpus_set set.dict 1"
  "handbrake_round_trip corpus_handbrake json.dict 1"
)

bash "$root/scripts/install-deps.sh" all
source "$root/scripts/compiler-cache.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCALVARO_BUILD_FUZZ=ON -DCALVARO_BUILD_GUI=OFF -DCALVARO_BUILD_TESTS=OFF "${launcher[@]}"
names=()
for entry in "${targets[@]}"; do
  read -r name _ <<<"$entry"
  names+=("${name}_fuzzer")
done
cmake --build "$build" --target "${names[@]}" -j"$(nproc)"

artifacts="$build/artifacts"
mkdir -p "$artifacts"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=()
for entry in "${targets[@]}"; do
  read -r name seeds dict fifths <<<"$entry"
  corpus="$build/$seeds"
  rm -rf "$corpus"
  mkdir -p "$corpus"
  cp "$root"/fuzz/"$seeds"/* "$corpus"/
  time=$(( seconds * fifths / 5 ))
  (( time > 0 )) || time=1
  echo "run-fuzz: $name for ${time}s"
  # Every target runs even after one has found something; the run fails at the end.
  if ! "$build/fuzz/${name}_fuzzer" -max_total_time="$time" -timeout=25 -rss_limit_mb=4096 \
    -dict="$root/fuzz/$dict" -artifact_prefix="$artifacts/${name}-" "$corpus"; then
    failed+=("$name")
  fi
done
if (( ${#failed[@]} > 0 )); then
  echo "run-fuzz: found something: ${failed[*]} (inputs in $artifacts)" >&2
  exit 1
fi
