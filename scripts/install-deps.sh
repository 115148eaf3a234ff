#!/usr/bin/env bash
# Installs every Debian package that building, testing, benchmarking, fuzzing and
# running Calvaro need. Idempotent: packages already present are skipped, so a second
# run only checks.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config git
  # libraries
  qt6-base-dev qt6-base-dev-tools libpugixml-dev nlohmann-json3-dev
  # tests, benchmarks, fuzzing
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  locales-all libxml2-utils ffmpeg handbrake-cli
  # running the editor: CJK glyphs, a virtual X server for the smoke test
  fonts-noto-cjk xvfb xauth xdotool x11-utils openbox wmctrl imagemagick
  libxcb-cursor0 qt6-qpa-plugins
  # Qt's own texts (standard buttons, file dialogs) in Chinese
  qt6-translations-l10n
  # packaging
  dpkg-dev file
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
