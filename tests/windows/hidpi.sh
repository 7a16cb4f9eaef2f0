#!/usr/bin/env bash
# The Windows program on a screen of 192 dots per inch: the whole window
# twice as large, the scene's pixels 2 x 2 blocks, the wall tile exactly the
# sheet's tile doubled, and the score drawn at the screen's resolution.
#   hidpi.sh <KobbletSimp.exe>
FACTOR=2
source "$(dirname "$0")/lib.sh"
EXE=$1
start_wine 1280x1024x24
"$TOOLS/wine-prefix" reg "$PREFIX" 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192

launch "$EXE"
size_is() { [[ $(window_size) == "$1 $2" ]]; }
choose game start # 开始, each place at twice its size
wait_until 5 size_is 528 812 || fail "at 192 dpi the window is $(window_size), not 528x812"
# Where the frame and caption end depends on the system's metrics at this
# scale: find the top-left wall tile, doubled, near the window's corner,
# once the scene is drawn.
convert "$SHEET" -crop 16x16+0+0 +repage -scale 200% "$WORK/wall-doubled.png"
wall_found() {
    shoot "$WORK/window.png"
    convert "$WORK/window.png" -crop 120x160+0+0 +repage "$WORK/corner.png"
    found=$(compare -metric AE -subimage-search "$WORK/corner.png" "$WORK/wall-doubled.png" null: 2>&1 || true)
    # "0 (0) @ x,y" when the doubled tile is there exactly.
    [[ "$found" == "0 @ "* || "$found" == "0 (0) @ "* ]]
}
wait_until 5 wall_found || fail "the wall tile is not the sheet's tile doubled: $found"
read -r at_x at_y < <(echo "$found" | sed -n 's/.*@ \([0-9]*\),\([0-9]*\).*/\1 \2/p')
# That tile is the scene's cell (0, 1): the scene starts 32 rows above it,
# and each of its pixels is a 2 x 2 block there.
# The top row of tiles holds the score, a text drawn again at the screen's
# resolution: there the blocks must not all be whole.
[[ $(off_blocks "$WORK/window.png" "512x640+$at_x+$at_y") -eq 0 ]] ||
    fail "the scene's pixels are not 2 x 2 blocks"
sharp=$(off_blocks "$WORK/window.png" "512x32+$at_x+$((at_y - 32))")
[[ $sharp -gt 50 ]] ||
    fail "the score is enlarged pixels, not drawn at the screen's resolution ($sharp pixels off the blocks)"
echo "windows at 192 dpi: 528x812, the scene's pixels 2 x 2 blocks, the score sharp"
