#!/usr/bin/env bash
# Start-up time and idle peak memory of the editor with a profile loaded, against the
# smallest Qt Widgets dialog built from the same tree, in one Xvfb server.
#   bench/startup_vs_minimal.sh BUILD_DIR [RUNS]
# Start-up: from just before the process starts to its window's first paint, drawn and
# handed to the display, as the program reports it (CALVARO_FIRST_PAINT_FD); median of RUNS
# alternating runs. The window then closes itself (CALVARO_QUIT_AFTER_SHOW_MS=0), and the
# time to the process's exit is given beside it: it adds closing the window and ending the
# program, which are not start-up.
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
launcher=$build/bench/startup/first_paint_launcher
editor=("$build/src/app/calvaro" "$root/examples/web-720p.epfx")
baseline=("$build/bench/startup/minimal_dialog")
cjk_baseline=("$build/bench/startup/minimal_dialog" --cjk)

# "FIRST_PAINT_US EXIT_US" of one run, in microseconds: a start-up is some 30 ms.
timed_run() {
  CALVARO_QUIT_AFTER_SHOW_MS=0 "$launcher" "$@"
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# Warm the caches (fonts, libraries) once for each.
timed_run "${editor[@]}" >/dev/null
timed_run "${baseline[@]}" >/dev/null
timed_run "${cjk_baseline[@]}" >/dev/null

e_runs=() b_runs=() c_runs=()
for _ in $(seq "$runs"); do
  e_runs+=("$(timed_run "${editor[@]}")")
  b_runs+=("$(timed_run "${baseline[@]}")")
  c_runs+=("$(timed_run "${cjk_baseline[@]}")")
done
# FIELD (1: first paint, 2: exit) of a program's runs, median.
field_median() {
  local field=$1
  shift
  printf '%s\n' "$@" | awk -v f="$field" '{print $f}' | median
}
e_paint=$(field_median 1 "${e_runs[@]}") e_exit=$(field_median 2 "${e_runs[@]}")
b_paint=$(field_median 1 "${b_runs[@]}") b_exit=$(field_median 2 "${b_runs[@]}")
c_paint=$(field_median 1 "${c_runs[@]}") c_exit=$(field_median 2 "${c_runs[@]}")

peak_kib() {
  CALVARO_QUIT_AFTER_SHOW_MS=1500 /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1
}
e_mem=$(peak_kib "${editor[@]}")
b_mem=$(peak_kib "${baseline[@]}")
c_mem=$(peak_kib "${cjk_baseline[@]}")
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
ms() { awk -v us="$1" 'BEGIN {printf "%.1f", us / 1000}'; }

# The editor's window is Chinese, so its start-up target is set against the Chinese dialog.
echo "start-up to the first painted window (median of $runs): editor $(ms "$e_paint") ms," \
     "minimal dialog $(ms "$b_paint") ms (ratio $(ratio "$e_paint" "$b_paint")), with Chinese" \
     "text $(ms "$c_paint") ms (ratio $(ratio "$e_paint" "$c_paint"), target <= 1.1)"
echo "to the exit after that paint: editor $(ms "$e_exit") ms, minimal dialog $(ms "$b_exit")" \
     "ms (ratio $(ratio "$e_exit" "$b_exit")), with Chinese text $(ms "$c_exit") ms (ratio" \
     "$(ratio "$e_exit" "$c_exit"))"
echo "peak memory: editor ${e_mem} KiB, minimal dialog ${b_mem} KiB (ratio" \
     "$(ratio "$e_mem" "$b_mem"), target <= 1.2), with Chinese text ${c_mem} KiB (ratio" \
     "$(ratio "$e_mem" "$c_mem"))"
