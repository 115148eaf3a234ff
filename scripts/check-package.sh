#!/usr/bin/env bash
# Builds the Debian package from a Release build with Debian's hardening flags, checks it
# as Debian and the desktop would (lintian, MIME type, desktop entry, AppStream, manual
# pages, completion), installs it, checks what it put on the system, and removes it again.
#   scripts/check-package.sh [BUILD_DIR]   default build-release/
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-release}
type=application/x-calvaro-profile
problems=0
# Pipelines below end in a grep that reads all its input: with pipefail, a grep -q that
# stops early would let the command before it die of SIGPIPE and count as a failure.
fail() { echo "check-package: $*" >&2; problems=$((problems + 1)); }

bash "$root/scripts/install-deps.sh" all

# Debian's compiler and linker flags; the optimisation level comes from them, as in
# Debian's own builds, so Release adds only NDEBUG.
cd "$root"
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
export CXXFLAGS="$CXXFLAGS $CPPFLAGS" LDFLAGS
source "$root/scripts/compiler-cache.sh"
# Linked with GNU ld, as Debian links its packages (lld would save nothing on two programs).
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
  -DCALVARO_BUILD_TESTS=OFF -DCALVARO_USE_LLD=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"
rm -f "$build"/calvaro_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/calvaro_*.deb)
echo "package: $deb"
dpkg-deb -f "$deb" Package Version Section Priority Maintainer Depends

for dep in libqt6widgets6 libpugixml1v5 fonts-noto-cjk qt6-translations-l10n; do
  dpkg-deb -f "$deb" Depends | grep "$dep" >/dev/null || fail "package lacks dependency $dep"
done
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -ge 3 ] || fail "no extended description"
dpkg-deb -I "$deb" md5sums >/dev/null || fail "no md5sums"
bad=$(dpkg-deb -c "$deb" | awk '$2 != "root/root" || $1 !~ /^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x)$/')
[ -z "$bad" ] || fail "entries not root:root 0755/0644: $bad"

echo "--- lintian --pedantic"
lint=$(lintian --pedantic -I -E "$deb" 2>&1 | grep -v '^running with root privileges' || true)
[ -z "$lint" ] || echo "$lint"
! grep -q '^[EW]: ' <<<"$lint" || fail "lintian reports errors or warnings"

staged=$(mktemp -d)
trap 'rm -rf "$staged"' EXIT
dpkg-deb -x "$deb" "$staged"
share=$staged/usr/share

for program in calvaro calvaro-profile; do
  binary=$staged/usr/bin/$program
  readelf -h "$binary" | grep 'DYN (Position-Independent' >/dev/null || fail "$program is not PIE"
  readelf -d "$binary" | grep 'BIND_NOW' >/dev/null || fail "$program is not linked with -z now"
  readelf -l "$binary" | grep 'GNU_RELRO' >/dev/null || fail "$program is not linked with -z relro"
  nm -D "$binary" | grep '__stack_chk_fail' >/dev/null || fail "$program has no stack protector"
  ! readelf -S "$binary" | grep -E '\.symtab|\.debug_|\.comment' >/dev/null || fail "$program is not stripped"
done

echo "--- MIME type, desktop entry, AppStream"
mime=$(XDG_DATA_DIRS="$share" update-mime-database "$share/mime" 2>&1) || true
[ -z "$mime" ] || fail "update-mime-database: $mime"
desktop=$(desktop-file-validate "$share/applications/calvaro.desktop" 2>&1) || true
[ -z "$desktop" ] || fail "desktop-file-validate: $desktop"
for key in "MimeType=$type;" "Keywords=" "Exec=calvaro %f"; do
  grep -q "^$key" "$share/applications/calvaro.desktop" || fail "desktop entry lacks $key"
done
appstreamcli validate --pedantic --no-net "$share"/metainfo/*.metainfo.xml || fail "appstreamcli validate"
grep -q "<launchable type=\"desktop-id\">calvaro.desktop</launchable>" "$share"/metainfo/*.metainfo.xml ||
  fail "metainfo does not name calvaro.desktop"
grep -q "<mediatype>$type</mediatype>" "$share"/metainfo/*.metainfo.xml ||
  fail "metainfo does not provide $type"

echo "--- manual pages, completion, documentation"
for page in calvaro calvaro-profile; do
  file=$share/man/man1/$page.1.gz
  [ -f "$file" ] || { fail "no manual page $page(1)"; continue; }
  gzip -t "$file" || fail "$page.1.gz is not gzip"
  warnings=$(MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null) || true
  [ -z "$warnings" ] || fail "man $page: $warnings"
done
completion=$share/bash-completion/completions/calvaro-profile
[ -f "$completion" ] || fail "no bash completion for calvaro-profile"
[ "$(bash -c "source /usr/share/bash-completion/bash_completion; source '$completion'; complete -p calvaro-profile")" \
  = "complete -F _calvaro_profile calvaro-profile" ] || fail "completion does not register"
grep -q '^License: Expat' "$share/doc/calvaro/copyright" || fail "copyright names no licence"
version=$(dpkg-deb -f "$deb" Version)
zcat "$share/doc/calvaro/changelog.Debian.gz" | sed -n 1p | grep "($version)" >/dev/null ||
  fail "changelog's version is not the package's"
grep -q "<release version=\"${version%-*}\"" "$share"/metainfo/*.metainfo.xml ||
  fail "metainfo's release is not ${version%-*}"
for page in calvaro calvaro-profile; do
  zcat "$share/man/man1/$page.1.gz" | sed -n 1p | grep "\"Calvaro ${version%-*}\"" >/dev/null ||
    fail "$page(1) is not of version ${version%-*}"
done

if [ "$problems" -ne 0 ]; then
  echo "check-package: $problems problem(s) before installing" >&2
  exit 1
fi

echo "--- install"
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "$deb" >/dev/null
trap 'rm -rf "$staged"; apt-get purge -y -qq calvaro >/dev/null' EXIT
for f in /usr/bin/calvaro /usr/bin/calvaro-profile /usr/share/applications/calvaro.desktop \
         /usr/share/mime/packages/calvaro.xml /usr/share/icons/hicolor/48x48/apps/calvaro.png \
         /usr/share/icons/hicolor/scalable/apps/calvaro.svg /usr/share/doc/calvaro/copyright; do
  [ -e "$f" ] || fail "package did not install $f"
done
calvaro-profile check "$root/examples/web-720p.epfx" >/dev/null || fail "installed calvaro-profile fails"
man -w calvaro-profile >/dev/null || fail "man does not find calvaro-profile(1)"

# By name, and by content for a profile under another name.
cp "$root/examples/web-720p.epfx" "$staged/web-720p.epfx"
cp "$root/examples/web-720p.epfx" "$staged/web-720p.profile"
cp "$root/examples/web-720p.epfx" "$staged/web-720p"
for f in web-720p.epfx web-720p.profile web-720p; do
  found=$(xdg-mime query filetype "$staged/$f")
  [ "$found" = "$type" ] || fail "xdg-mime query filetype $f: $found"
done
default=$(xdg-mime query default "$type")
[ "$default" = calvaro.desktop ] || fail "xdg-mime query default $type: $default"

apt-get purge -y -qq calvaro >/dev/null
trap 'rm -rf "$staged"' EXIT
[ ! -e /usr/bin/calvaro ] || fail "calvaro is still installed after removal"
[ "$(xdg-mime query filetype "$staged/web-720p")" != "$type" ] || fail "MIME type outlives the package"

if [ "$problems" -ne 0 ]; then
  echo "check-package: $problems problem(s)" >&2
  exit 1
fi
echo "package: lintian clean, MIME type, desktop entry, AppStream, manual pages and completion" \
  "check out; installs and removes cleanly"
