#!/usr/bin/env bash
# Builds the Debian package from an existing build folder, installs it with its
# dependencies, checks what it put on the system, and removes it again.
#   scripts/check-package.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)

rm -f "$build"/calvaro_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/calvaro_*.deb)
echo "package: $deb"
dpkg-deb -I "$deb" | grep -E '^ (Package|Version|Depends):'
for dep in libqt6widgets6 libpugixml1v5 fonts-noto-cjk; do
  dpkg-deb -f "$deb" Depends | grep -q "$dep" || { echo "package lacks dependency $dep" >&2; exit 1; }
done

export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "$deb" >/dev/null
trap 'apt-get remove -y -qq calvaro >/dev/null' EXIT
for f in /usr/bin/calvaro /usr/bin/calvaro-profile /usr/share/applications/calvaro.desktop \
         /usr/share/mime/packages/calvaro.xml /usr/share/icons/hicolor/48x48/apps/calvaro.png \
         /usr/share/icons/hicolor/scalable/apps/calvaro.svg; do
  [ -e "$f" ] || { echo "package did not install $f" >&2; exit 1; }
done
grep -q '^Exec=calvaro %f$' /usr/share/applications/calvaro.desktop
grep -q 'pattern="\*.epfx"' /usr/share/mime/packages/calvaro.xml
calvaro-profile check "$root/examples/web-720p.epfx"
echo "package: installs and removes cleanly"
