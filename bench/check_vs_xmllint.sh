#!/usr/bin/env bash
# Times `calvaro-profile check` against `xmllint --noout` over the same 10,000 profiles:
# one process each with all files as arguments, the median of several runs.
# Build Release first, for example:
#   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DCALVARO_BUILD_BENCH=ON
#   cmake --build build-bench
#   bash bench/check_vs_xmllint.sh build-bench
set -euo pipefail

build=${1:-build-bench}
count=${COUNT:-10000}
runs=${RUNS:-5}
tool=$(cd "$build" && pwd)/src/cli/calvaro-profile

if [ ! -x "$tool" ]; then
  echo "check_vs_xmllint: no $tool; build first" >&2
  exit 2
fi
if ! command -v xmllint > /dev/null; then
  echo "check_vs_xmllint: xmllint is missing (package libxml2-utils)" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# One template written by the tool itself, then copies with varied values.
"$tool" write template.epfx <<'JSON'
{"common": {"name": "@NAME@", "description": "benchmark profile @N@", "width": 1280,
            "height": 720, "sizeDefault": false},
 "h264": {"bitrate": 1234567, "maxKeyInt": 7654321},
 "aac": {"bitrate": 128000}}
JSON
mkdir p
awk -v count="$count" '
  { template = template $0 "\n" }
  END {
    for (i = 0; i < count; i++) {
      text = template
      gsub(/@NAME@/, "profile " i, text)
      gsub(/@N@/, i, text)
      gsub(/1234567/, 1 + i % 5000, text)
      gsub(/7654321/, i % 251, text)
      file = sprintf("p/%05d.epfx", i)
      printf "%s", text > file
      close(file)
    }
  }' template.epfx
files=(p/*.epfx)

now_ns() { date +%s%N; }

# Prints the median wall time in milliseconds of running "$@" $runs times.
median_ms() {
  local times=() start end
  "$@" > /dev/null 2>&1 # warm the page cache
  for _ in $(seq "$runs"); do
    start=$(now_ns)
    "$@" > /dev/null 2>&1
    end=$(now_ns)
    times+=($(((end - start) / 1000000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

# Both must accept every file, or the comparison means nothing.
"$tool" check "${files[@]}" > check.out
xmllint --noout "${files[@]}"
if [ "$(grep -c ': ok$' check.out)" -ne "${#files[@]}" ]; then
  echo "check_vs_xmllint: calvaro-profile refused some files" >&2
  exit 1
fi

ours=$(median_ms "$tool" check "${files[@]}")
theirs=$(median_ms xmllint --noout "${files[@]}")
echo "files:                 ${#files[@]}"
echo "calvaro-profile check: ${ours} ms (median of $runs)"
echo "xmllint --noout:       ${theirs} ms (median of $runs)"
awk -v a="$theirs" -v b="$ours" 'BEGIN {
  if (b == 0) b = 1
  printf "ratio xmllint/check:   %.2f (target: at least 2)\n", a / b
}'
