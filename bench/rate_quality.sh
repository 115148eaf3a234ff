#!/usr/bin/env bash
# What the rate–quality curve and the target search cost beyond their FFmpeg runs:
# `calvaro-profile rate-quality` (the default five-point curve, then the default search for
# SSIM 18 dB) on 10 s of 1280x720, against the same encodes, output probes and SSIM/PSNR
# measures run by hand one after another; aim <= 1.1x each.
#   bench/rate_quality.sh BUILD_DIR
set -euo pipefail
usage="usage: rate_quality.sh BUILD_DIR"
source "$(dirname "$0")/test_encode_clip.sh"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Encodes, probes and measures one value of the profile's rate control as the tool does.
by_hand() {
  local key=$1 value=$2 copy=$scratch/by-hand.epfx out=$scratch/by-hand.mp4 line
  cp "$profile" "$copy"
  "$tool" set "$copy" "$key=$value" 2>/dev/null
  line=$("$tool" ffmpeg "$copy" 2>/dev/null)
  eval "local options=($line)"
  rm -f "$out"
  ffmpeg -hide_banner -nostdin -nostats -loglevel error -i "file:$clip" -t "$seconds" \
    "${options[@]}" -f mp4 "file:$out"
  ffprobe -v error -show_format -show_streams -show_packets -of json "file:$out" >/dev/null
  ffmpeg -hide_banner -nostdin -nostats -loglevel info -i "file:$out" -t "$seconds" \
    -i "file:$clip" -filter_complex \
    "[0:v]fps=25/1,setpts=PTS-STARTPTS,scale=1280:720:flags=bicubic,split[o1][o2];[1:v]setpts=PTS-STARTPTS,split[i1][i2];[o1][i1]ssim;[o2][i2]psnr" \
    -f null - 2>/dev/null
}

# Times one rate-quality run, then the same values by hand; prints both and the ratio.
compare() {
  local what=$1 start tool_ms hand_ms values value
  shift
  start=$(now_ms)
  TMPDIR=$scratch "$tool" rate-quality "$profile" --input "$clip" --seconds "$seconds" \
    --json "$@" >"$scratch/points.json" || [[ $? == 3 ]]
  tool_ms=$(($(now_ms) - start))
  values=$(jq -r '.points[].value' "$scratch/points.json")
  start=$(now_ms)
  for value in $values; do
    by_hand h264.bitrate "$value"
  done
  hand_ms=$(($(now_ms) - start))
  echo "$what: $(echo $values | wc -w) encodes ($(echo $values)) found=$(jq -r '.found // "-"' \
    "$scratch/points.json"): rate-quality ${tool_ms} ms, by hand ${hand_ms} ms;" \
    "ratio $(awk -v a="$tool_ms" -v b="$hand_ms" 'BEGIN {printf "%.2f", a / b}')x (aim <= 1.1x)"
}

by_hand h264.bitrate 2500 # warm the caches once
compare "default curve" 
compare "default search (SSIM 18 dB)" --target-ssim-db 18
