# Sourced by the test-encode benchmarks, with the build folder as "$1" and the script's
# usage in usage: sets build, root, tool, profile, seconds and scratch (removed on exit),
# and makes clip, 10 s of 1280x720 with a tone, the input both benchmarks encode.
build=$(cd "${1:?$usage}" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tool=$build/src/cli/calvaro-profile
profile=$root/examples/web-720p.epfx
seconds=10

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
clip=$scratch/clip.mkv
ffmpeg -nostdin -v error -f lavfi -i "testsrc2=size=1280x720:rate=25:duration=$seconds" \
  -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=$seconds" \
  -c:v libx264 -preset ultrafast -crf 18 -c:a pcm_s16le "$clip"
