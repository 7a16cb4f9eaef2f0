#!/usr/bin/env bash
# The scene's pixels are the same on both builds: one seeded script of keys,
# ticks and commands, played by the Linux program and by the Windows one
# under Wine, leaves the same picture outside the score strip (the top 16
# rows) and the game-over text's box, which the systems' fonts draw.
#   same-scene.sh <scene_script (Linux)> <scene_script.exe>
set -euo pipefail
LINUX=$1
WINDOWS=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
[[ -x "$LINUX" ]] || { echo "FAIL: no Linux build of the script at $LINUX (make build first)"; exit 1; }
QT_QPA_PLATFORM=offscreen "$LINUX" "$WORK/linux.ppm"
"$(dirname "$0")/../../tools/wine-run" "$WINDOWS" 'Z:'"$WORK/windows.ppm" | tr -d '\r'
# The score strip and the game-over box, painted over in both pictures.
blank() { convert "$1" -fill magenta -draw "rectangle 0,0 255,15" -draw "rectangle 60,155 200,200" "$2"; }
blank "$WORK/linux.ppm" "$WORK/linux.png"
blank "$WORK/windows.ppm" "$WORK/windows.png"
differ=$(compare -metric AE "$WORK/linux.png" "$WORK/windows.png" null: 2>&1 || true)
[[ "$differ" == "0" ]] || { echo "FAIL: the two builds' scenes differ in $differ pixels"; exit 1; }
echo "same scene on Linux and Windows: $(identify -format '%wx%h' "$WORK/linux.png"), 0 pixels differ"
