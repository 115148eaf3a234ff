#!/usr/bin/env bash
# What measuring quality adds to a test encode: `calvaro-profile test-encode` on 10 s of
# 1280x720 with the SSIM/PSNR measure against the same with --no-quality; aim <= 1.3x.
#   bench/test_encode_quality.sh BUILD_DIR [RUNS]
# Median of RUNS alternating runs of each.
set -euo pipefail
usage="usage: test_encode_quality.sh BUILD_DIR [RUNS]"
runs=${2:-3}
source "$(dirname "$0")/test_encode_clip.sh"

elapsed_ms() {
  local start end
  start=$(date +%s%N)
  TMPDIR=$scratch "$tool" test-encode "$profile" --input "$clip" --seconds "$seconds" "$@" \
    >/dev/null
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

elapsed_ms --no-quality >/dev/null # warm the caches once
without=() with=()
for _ in $(seq "$runs"); do
  without+=("$(elapsed_ms --no-quality)")
  with+=("$(elapsed_ms)")
done
without_ms=$(printf '%s\n' "${without[@]}" | median)
with_ms=$(printf '%s\n' "${with[@]}" | median)
echo "without quality: ${without[*]} ms"
echo "with quality:    ${with[*]} ms"
echo "test encode of ${seconds} s 1280x720 (median of $runs): ${with_ms} ms with quality," \
     "${without_ms} ms without; ratio $(awk -v a="$with_ms" -v b="$without_ms" \
     'BEGIN {printf "%.2f", a / b}')x (aim <= 1.3x)"
