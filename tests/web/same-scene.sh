#!/usr/bin/env bash
# The scene's pixels are the same in the browser as on Linux: one seeded
# script of keys, ticks and commands, played by the Linux program and by the
# browser's in a page of headless Chromium, leaves the same picture outside
# the score strip (the top 16 rows) and the game-over text's box, which the
# systems' fonts draw.
#   same-scene.sh <scene_script (Linux)> <scene_script.js>
set -euo pipefail
LINUX=$1
WEB=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
[[ -x "$LINUX" ]] || { echo "FAIL: no Linux build of the script at $LINUX (make build first)"; exit 1; }
QT_QPA_PLATFORM=offscreen "$LINUX" "$WORK/linux.ppm"
"$(dirname "$0")/../../tools/web-run" "$WEB" - > "$WORK/web.ppm"
# The score strip and the game-over box, painted over in both pictures.
blank() { convert "$1" -fill magenta -draw "rectangle 0,0 255,15" -draw "rectangle 60,155 200,200" "$2"; }
blank "$WORK/linux.ppm" "$WORK/linux.png"
blank "$WORK/web.ppm" "$WORK/web.png"
[[ $(identify -format '%wx%h' "$WORK/linux.png") == $(identify -format '%wx%h' "$WORK/web.png") ]] ||
    { echo "FAIL: the scenes differ in size"; exit 1; }
differ=$(compare -metric AE "$WORK/linux.png" "$WORK/web.png" null: 2>&1 || true)
[[ "$differ" == "0" ]] || { echo "FAIL: the two builds' scenes differ in $differ pixels"; exit 1; }
echo "same scene on Linux and in the browser: $(identify -format '%wx%h' "$WORK/linux.png"), 0 pixels differ"
