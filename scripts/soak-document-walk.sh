#!/usr/bin/env bash
# The document walk for longer than CI runs it: STEPS steps (default 100000) for each of
# SEEDS seeds (default 1 2 3 4 5), on the offscreen platform. Needs a build with tests.
#   scripts/soak-document-walk.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
test="$build/tests/editor/editor_test"
[ -x "$test" ] || { echo "soak: build the tests first ($test is missing)" >&2; exit 2; }
steps=${STEPS:-100000}
status=0
for seed in ${SEEDS:-1 2 3 4 5}; do
  start=$(date +%s)
  if QT_QPA_PLATFORM=offscreen CALVARO_WALK_SEED=$seed CALVARO_WALK_STEPS=$steps \
      "$test" --gtest_filter='DocumentWalkTest.*' --gtest_brief=1 >"$build/soak-walk-$seed.log" 2>&1; then
    echo "soak: seed $seed, $steps steps: ok in $(($(date +%s) - start)) s"
  else
    echo "soak: seed $seed failed; see $build/soak-walk-$seed.log"
    status=1
  fi
done
exit $status
