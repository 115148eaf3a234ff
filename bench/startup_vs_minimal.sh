#!/usr/bin/env bash
# Start-up time and idle peak memory of the editor with a profile loaded, against the
# smallest Qt Widgets dialog built from the same tree, in one Xvfb server.
#   bench/startup_vs_minimal.sh BUILD_DIR [RUNS]
# Start-up: process start to the window first painted (the window closes itself then,
# CALVARO_QUIT_AFTER_SHOW_MS=0), median of RUNS alternating runs.
# Memory: peak resident set size after 1.5 s idle with the window shown.
# The baseline is the minimal dialog with Latin text; the same dialog with Chinese text
# is measured too, since every window of the editor needs a CJK font.
set -euo pipefail
if [ -z "${CALVARO_BENCH_INNER:-}" ]; then
  export CALVARO_BENCH_INNER=1
  unset QT_QPA_PLATFORM
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$0" "$@"
fi

build=$(cd "${1:?usage: startup_vs_minimal.sh BUILD_DIR [RUNS]}" && pwd)
runs=${2:-21}
root=$(cd "$(dirname "$0")/.." && pwd)
editor=("$build/src/app/calvaro" "$root/examples/web-720p.epfx")
baseline=("$build/bench/startup/minimal_dialog")
cjk_baseline=("$build/bench/startup/minimal_dialog" --cjk)

# In microseconds: a start-up is some 30 ms, so whole milliseconds would move a ratio by 3 %.
elapsed_us() {
  local start end
  start=$(date +%s%N)
  CALVARO_QUIT_AFTER_SHOW_MS=0 "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# Warm the caches (fonts, libraries) once for both.
elapsed_us "${editor[@]}" >/dev/null
elapsed_us "${baseline[@]}" >/dev/null
elapsed_us "${cjk_baseline[@]}" >/dev/null

e_times=() b_times=() c_times=()
for _ in $(seq "$runs"); do
  e_times+=("$(elapsed_us "${editor[@]}")")
  b_times+=("$(elapsed_us "${baseline[@]}")")
  c_times+=("$(elapsed_us "${cjk_baseline[@]}")")
done
e_med=$(printf '%s\n' "${e_times[@]}" | median)
b_med=$(printf '%s\n' "${b_times[@]}" | median)
c_med=$(printf '%s\n' "${c_times[@]}" | median)

peak_kib() {
  CALVARO_QUIT_AFTER_SHOW_MS=1500 /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1
}
e_mem=$(peak_kib "${editor[@]}")
b_mem=$(peak_kib "${baseline[@]}")
c_mem=$(peak_kib "${cjk_baseline[@]}")
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
ms() { awk -v us="$1" 'BEGIN {printf "%.1f", us / 1000}'; }

# The editor's window is Chinese, so its start-up target is set against the Chinese dialog.
echo "start-up (median of $runs): editor $(ms "$e_med") ms, minimal dialog $(ms "$b_med") ms" \
     "(ratio $(ratio "$e_med" "$b_med")), with Chinese text $(ms "$c_med") ms (ratio" \
     "$(ratio "$e_med" "$c_med"), target <= 1.1)"
echo "peak memory: editor ${e_mem} KiB, minimal dialog ${b_mem} KiB (ratio" \
     "$(ratio "$e_mem" "$b_mem"), target <= 1.2), with Chinese text ${c_mem} KiB (ratio" \
     "$(ratio "$e_mem" "$c_mem"))"
