#!/usr/bin/env bash
# Times `calvaro-profile check` against `xmllint --noout` over the same 10,000 profiles:
# one process each with all files as arguments, the median of several runs. check reads
# on as many threads as there are processors, so run it on an otherwise idle machine.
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

# Prints "WALL_MS CPU_MS": the medians over $runs runs of "$@" of the wall time and of
# the processor time (user + system). Processor time stays meaningful on a busy machine.
medians_ms() {
  local walls=() cpus=() line real user sys
  "$@" > /dev/null 2>&1 # warm the page cache
  for _ in $(seq "$runs"); do
    line=$({ TIMEFORMAT='%R %U %S'; time "$@" > /dev/null 2>&1; } 2>&1)
    read -r real user sys <<< "$line"
    walls+=("$(awk -v r="$real" 'BEGIN { printf "%d", r * 1000 }')")
    cpus+=("$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%d", (u + s) * 1000 }')")
  done
  local middle=$(((runs + 1) / 2))
  echo "$(printf '%s\n' "${walls[@]}" | sort -n | sed -n "${middle}p")" \
       "$(printf '%s\n' "${cpus[@]}" | sort -n | sed -n "${middle}p")"
}

# Both must accept every file, or the comparison means nothing.
"$tool" check "${files[@]}" > check.out
xmllint --noout "${files[@]}"
if [ "$(grep -c ': ok$' check.out)" -ne "${#files[@]}" ]; then
  echo "check_vs_xmllint: calvaro-profile refused some files" >&2
  exit 1
fi

read -r ours_wall ours_cpu <<< "$(medians_ms "$tool" check "${files[@]}")"
read -r theirs_wall theirs_cpu <<< "$(medians_ms xmllint --noout "${files[@]}")"
echo "files: ${#files[@]}, medians of $runs runs, CPUs: $(nproc)"
echo "calvaro-profile check: wall ${ours_wall} ms, processor ${ours_cpu} ms"
echo "xmllint --noout:       wall ${theirs_wall} ms, processor ${theirs_cpu} ms"
awk -v tw="$theirs_wall" -v ow="$ours_wall" -v tc="$theirs_cpu" -v oc="$ours_cpu" 'BEGIN {
  if (ow == 0) ow = 1
  if (oc == 0) oc = 1
  printf "ratio xmllint/check:   wall %.2f, processor %.2f (target: wall at least 2)\n",
         tw / ow, tc / oc
}'
