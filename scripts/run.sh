#!/usr/bin/env bash
# Installs what building and running need (nothing for the tests), builds the editor and
# calvaro-profile, and starts the editor, optionally with a profile:
#   scripts/run.sh [PROFILE.epfx]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"

bash "$root/scripts/install-deps.sh" run
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCALVARO_BUILD_TESTS=OFF
cmake --build "$build" -j"$(nproc)" --target calvaro calvaro-profile

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); Calvaro is a desktop" >&2
  echo "program and needs one. Built: $build/src/app/calvaro" >&2
  exit 1
fi
exec "$build/src/app/calvaro" "$@"
