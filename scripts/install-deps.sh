#!/usr/bin/env bash
# Installs the Debian packages Calvaro needs, skipping those already present, so a second
# run only checks.
#   scripts/install-deps.sh run    building the editor and the tool, and running them
#   scripts/install-deps.sh test   that, and what building and running every test needs
#   scripts/install-deps.sh all    that, and what fuzzing, benchmarking and packaging need
#                                  (the default)
set -euo pipefail

run_packages=(
  # build; lld links faster than GNU ld, the build falls back to ld without it
  build-essential cmake ninja-build lld
  # libraries
  qt6-base-dev qt6-base-dev-tools libpugixml-dev nlohmann-json3-dev
  # fontconfig read on a second thread while the editor starts
  libfontconfig-dev
  # the interface texts' catalogues: lupdate, lrelease and their CMake functions
  qt6-l10n-tools qt6-tools-dev
  # running the editor: the X11 platform plugin, CJK glyphs, Qt's own texts in Chinese
  qt6-qpa-plugins fonts-noto-cjk qt6-translations-l10n
  # the test encode: FFmpeg and ffprobe
  ffmpeg
)
test_packages=(
  git
  # the tests; ccache keeps the test builds' objects between clones and trees
  libgtest-dev libgmock-dev ccache
  locales-all libxml2-utils
  # playing another user and checking ACLs and extended attributes in the save tests
  util-linux acl attr
  # proving the HandBrake exports with the real encoder
  handbrake-cli
  # a virtual X server and a window manager for the smoke tests, screenshots
  xvfb xauth xdotool x11-utils openbox wmctrl imagemagick
  # the completion, run in bash by the tests
  bash-completion
)
# A quarter of the packages of a first install, which the tests themselves never use.
more_packages=(
  # fuzzing (libFuzzer) and the benchmarks
  clang libclang-rt-14-dev libbenchmark-dev
  # packaging and the checks Debian and the desktop make on the package
  dpkg-dev file lintian appstream desktop-file-utils shared-mime-info xdg-utils
  libfile-mimeinfo-perl man-db
)

case "${1:-all}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  all) packages=("${run_packages[@]}" "${test_packages[@]}" "${more_packages[@]}") ;;
  *) echo "usage: install-deps.sh [run|test|all]" >&2; exit 2 ;;
esac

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
