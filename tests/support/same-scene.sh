#!/usr/bin/env bash
# The scene's pixels are the same on another build as on Linux: one seeded
# script of keys, ticks and commands, played by the Linux program and by the
# other build's through its runner (Wine, or a page of headless Chromium),
# leaves the same picture outside the score strip (the top 16 rows) and the
# game-over text's box, which the systems' fonts draw.
#   same-scene.sh <scene_script (Linux)> <system> <runner> <the other build's scene_script>
set -euo pipefail
LINUX=$1
SYSTEM=$2
RUNNER=$3
OTHER=$4
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
[[ -x "$LINUX" ]] || { echo "FAIL: no Linux build of the script at $LINUX (make build first)"; exit 1; }
QT_QPA_PLATFORM=offscreen "$LINUX" "$WORK/linux.ppm"
# "-": the picture as a plain PPM on standard output, as every runner passes it.
"$RUNNER" "$OTHER" - | tr -d '\r' > "$WORK/other.ppm"
# The score strip and the game-over box, painted over in both pictures.
blank() { convert "$1" -fill magenta -draw "rectangle 0,0 255,15" -draw "rectangle 60,155 200,200" "$2"; }
blank "$WORK/linux.ppm" "$WORK/linux.png"
blank "$WORK/other.ppm" "$WORK/other.png"
size=$(identify -format '%wx%h' "$WORK/linux.png")
[[ $(identify -format '%wx%h' "$WORK/other.png") == "$size" ]] ||
    { echo "FAIL: the scene is $(identify -format '%wx%h' "$WORK/other.png") on $SYSTEM, $size on Linux"; exit 1; }
differ=$(compare -metric AE "$WORK/linux.png" "$WORK/other.png" null: 2>&1 || true)
[[ "$differ" == "0" ]] || { echo "FAIL: the scenes on Linux and $SYSTEM differ in $differ pixels"; exit 1; }
echo "same scene on Linux and $SYSTEM: $size, 0 pixels differ"
