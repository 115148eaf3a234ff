#!/usr/bin/env bash
# Runs the real editor in Xvfb under a window manager, as a person's desktop would:
#   1. with a sample profile: wait for the window, save a screenshot, close it through
#      the window manager and check that the process ends cleanly;
#   2. with an unreadable profile: the message box must come before the main window;
#   3. keys as X11 delivers them: Ctrl+E with the focus in a line edit (which binds it to
#      "end of line") opens the encoder view, Ctrl+S there saves the document, and Esc
#      closes the view.
# usage: smoke_test.sh CALVARO SAMPLE.epfx OUTPUT_DIR
set -euo pipefail

if [ -z "${CALVARO_SMOKE_INNER:-}" ]; then
  export CALVARO_SMOKE_INNER=1
  unset QT_QPA_PLATFORM
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$0" "$@"
fi

app=$1 sample=$2 out=$3
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "smoke: $*" >&2; exit 1; }

openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
wmctrl -m >/dev/null 2>&1 || fail "the window manager did not start"

# The first visible top-level window of process $1, within 30 s.
wait_window() {
  local id
  id=$(timeout 30 xdotool search --sync --onlyvisible --pid "$1" 2>/dev/null | head -n 1) || true
  [ -n "$id" ] || fail "no window appeared for process $1"
  echo "$id"
}

# Waits for process $1 to end within 20 s and checks its exit status.
expect_clean_exit() {
  local pid=$1 status
  for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "the editor did not end after its window was closed"
  status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "the editor ended with status $status"
}

# 1. A sample profile.
"$app" "$sample" &
pid=$!
pids+=($pid)
win=$(wait_window "$pid")
sleep 1 # let the first paint land before the screenshot
import -window "$win" "$out/calvaro-smoke.png" || fail "no screenshot"
echo "smoke: screenshot in $out/calvaro-smoke.png"
wmctrl -i -c "$win"
expect_clean_exit "$pid"

# 2. An unreadable profile: the message box comes first.
printf '<Profile><Name>cut off' >"$work/broken.epfx"
"$app" "$work/broken.epfx" &
pid=$!
pids+=($pid)
win=$(wait_window "$pid")
title=$(xdotool getwindowname "$win")
[ "$title" = "错误" ] || fail "the first window is \"$title\", not the message box"
import -window "$win" "$out/calvaro-smoke-message.png" || true
wmctrl -i -c "$win"
# Then the main window, with no document.
for _ in $(seq 100); do
  main=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1) || true
  [ -n "$main" ] && [ "$main" != "$win" ] && break
  sleep 0.1
done
[ -n "${main:-}" ] && [ "$main" != "$win" ] || fail "the main window did not follow the message"
wmctrl -i -c "$main"
expect_clean_exit "$pid"

# 3. Keys through the X server, the focus in the name edit.
cp "$sample" "$work/keys.epfx"
"$app" "$work/keys.epfx" &
pid=$!
pids+=($pid)
win=$(wait_window "$pid")
xdotool windowactivate --sync "$win" 2>/dev/null || true
sleep 0.5
# The name edit: the first line of the Basic page, below the tab strip.
xdotool mousemove --window "$win" 230 62 click 1
xdotool key --clearmodifiers End
xdotool type --delay 20 "zz"
xdotool key --clearmodifiers ctrl+e
view=$(timeout 10 xdotool search --sync --onlyvisible --name '^编码预览$' 2>/dev/null | head -n 1) ||
  true
[ -n "$view" ] || fail "Ctrl+E in the name edit did not open the encoder view"
import -window root "$out/calvaro-smoke-keys.png" || true
# The view has the focus now; the document shortcuts work from it too.
xdotool windowactivate --sync "$view" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+s
for _ in $(seq 50); do grep -q 'zz</Name>' "$work/keys.epfx" && break; sleep 0.1; done
grep -q 'zz</Name>' "$work/keys.epfx" || fail "Ctrl+S in the encoder view did not save the typed name"
xdotool key --clearmodifiers Escape
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^编码预览$' >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --onlyvisible --name '^编码预览$' >/dev/null 2>&1 && fail "Esc did not close the encoder view"
wmctrl -i -c "$win"
expect_clean_exit "$pid"
echo "smoke: ok"
