#!/usr/bin/env bash
# Gathers the window's texts from src/ into each language's catalogue
# (src/words/translations/calvaro_<lang>.ts) for a translator to fill in, with Qt Linguist
# or any editor. A new language: copy an existing catalogue's name with its code, run this,
# and translate. The build turns the catalogues into the .qm files the program loads.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
lupdate="${LUPDATE:-/usr/lib/qt6/bin/lupdate}"
for ts in "$root"/src/words/translations/calvaro_*.ts; do
  lang="$(basename "$ts" .ts)"
  lang="${lang#calvaro_}"
  "$lupdate" -silent -locations none -no-obsolete -source-language zh_CN \
    -target-language "$lang" "$root/src" -ts "$ts"
done
