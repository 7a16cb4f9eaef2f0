#!/usr/bin/env bash
# The Windows program on a scaled screen: the whole window grows by the
# scene's whole scale (the system's scale rounded, lowered where the window
# would not fit), each scene pixel an N x N block, the wall tile exactly the
# sheet's tile at that scale, the score drawn at the screen's resolution, and
# the window inside the screen.
#   hidpi.sh <KobbletSimp.exe> <dpi> <N> [screen]
source "$(dirname "$0")/lib.sh"
EXE=$1
DPI=$2
N=$3
SCREEN=${4:-1280x1024x24}
# The menu bar is the system's, drawn at its own scale.
FACTOR=$(awk -v d="$DPI" 'BEGIN { print d / 96 }')
start_wine "$SCREEN"
"$TOOLS/wine-prefix" reg "$PREFIX" 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$DPI"

launch "$EXE"
choose game start # 开始
# Where the frame and caption end depends on the system's metrics at this
# scale: find the top-left wall tile, at the scene's scale, near the
# window's corner, once the scene is drawn.
TILE=$((16 * N))
convert "$SHEET" -crop 16x16+0+0 +repage -scale "$((100 * N))%" "$WORK/wall-scaled.png"
wall_found() {
    shoot "$WORK/window.png"
    convert "$WORK/window.png" -crop 160x200+0+0 +repage "$WORK/corner.png"
    found=$(compare -metric AE -subimage-search "$WORK/corner.png" "$WORK/wall-scaled.png" null: 2>&1 || true)
    # "0 (0) @ x,y" when the tile is there exactly.
    [[ "$found" == "0 @ "* || "$found" == "0 (0) @ "* ]]
}
wait_until 5 wall_found || fail "at $DPI dpi the wall tile is not the sheet's tile at $N x: $found"
read -r at_x at_y < <(echo "$found" | sed -n 's/.*@ \([0-9]*\),\([0-9]*\).*/\1 \2/p')
# That tile is the scene's cell (0, 1): the scene starts a tile above it.
# The top row of tiles holds the score, a text drawn again at the screen's
# resolution: there the blocks must not all be whole.
if [[ $N == 2 ]]; then
    [[ $(off_blocks "$WORK/window.png" "512x640+$at_x+$at_y") -eq 0 ]] ||
        fail "at $DPI dpi the scene's pixels are not 2 x 2 blocks"
    sharp=$(off_blocks "$WORK/window.png" "512x32+$at_x+$((at_y - TILE))")
    [[ $sharp -gt 50 ]] ||
        fail "the score is enlarged pixels, not drawn at the screen's resolution ($sharp pixels off the blocks)"
fi
# The window is sized for the scene: a tile below the well's floor is the
# status bar, not rows of the image left white (the frame is the system's
# at its own scale, not the layout's at N).
below=$(pixel "$WORK/window.png" $((at_x + 4)) $((at_y - TILE + 336 * N + TILE)))
[[ $below != "255,255,255" ]] ||
    fail "at $DPI dpi the image runs on white a tile below the scene: the window is too tall for it"
window_on_screen "$SCREEN" "at $DPI dpi"
echo "windows at $DPI dpi: the scene at $N x, window $PLACED on $SCREEN"
