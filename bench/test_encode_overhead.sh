#!/usr/bin/env bash
# What a test encode costs beyond the encode itself: `calvaro-profile test-encode` on 10 s
# of 1280x720 against the same FFmpeg command run by hand on the same input. The
# difference is the runner, the two ffprobe runs and the report (without the quality
# measure, which bench/test_encode_quality.sh times); target <= 5 %.
#   bench/test_encode_overhead.sh BUILD_DIR [RUNS]
# Median of RUNS alternating runs of each (hyperfine when installed). The command by hand
# is the very one the runner ran, as its --json form gives it, writing elsewhere.
set -euo pipefail
usage="usage: test_encode_overhead.sh BUILD_DIR [RUNS]"
runs=${2:-5}
source "$(dirname "$0")/test_encode_clip.sh"

test_encode="TMPDIR=$scratch '$tool' test-encode '$profile' --input '$clip' --no-quality \
--seconds $seconds >/dev/null"
by_hand="$(TMPDIR=$scratch "$tool" test-encode "$profile" --input "$clip" --seconds "$seconds" \
  --json | python3 -c 'import json, shlex, sys
words = json.load(sys.stdin)["command"]
print(shlex.join(words[:-1] + [sys.argv[1]]))' "file:$scratch/out.mp4") >/dev/null"

if command -v hyperfine >/dev/null; then
  hyperfine --runs "$runs" --warmup 1 --prepare "rm -f $scratch/out.mp4" \
    --export-json "$scratch/times.json" -n "by hand" "$by_hand" -n test-encode "$test_encode"
  read -r hand_ms te_ms < <(python3 -c 'import json,sys
r = json.load(open(sys.argv[1]))["results"]
print(*(round(x["median"] * 1000) for x in r))' "$scratch/times.json")
else
  elapsed_ms() {
    local start end
    rm -f "$scratch/out.mp4"
    start=$(date +%s%N)
    bash -c "$1"
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
  }
  median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
  # Warm the caches (libraries, the clip) once for both.
  elapsed_ms "$by_hand" >/dev/null
  elapsed_ms "$test_encode" >/dev/null
  hand_times=() te_times=()
  for _ in $(seq "$runs"); do
    hand_times+=("$(elapsed_ms "$by_hand")")
    te_times+=("$(elapsed_ms "$test_encode")")
  done
  hand_ms=$(printf '%s\n' "${hand_times[@]}" | median)
  te_ms=$(printf '%s\n' "${te_times[@]}" | median)
  echo "by hand:     ${hand_times[*]} ms"
  echo "test-encode: ${te_times[*]} ms"
  # Each test encode against the run by hand just before it: less of the machine's other
  # load between them than between the two medians.
  paired_ms=$(for i in "${!hand_times[@]}"; do echo $((te_times[i] - hand_times[i])); done |
    median)
  echo "paired: median difference ${paired_ms} ms, overhead" \
       "$(awk -v a="$paired_ms" -v b="$hand_ms" 'BEGIN {printf "%.1f", a * 100 / b}') %"
fi

echo "test encode of ${seconds} s 1280x720 (median of $runs): ${te_ms} ms; FFmpeg by hand" \
     "${hand_ms} ms; overhead $(awk -v a="$te_ms" -v b="$hand_ms" \
     'BEGIN {printf "%.1f", (a - b) * 100 / b}') % (target <= 5 %)"
