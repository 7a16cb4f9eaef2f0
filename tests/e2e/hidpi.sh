#!/usr/bin/env bash
# The game on a scaled screen: the scene at N device pixels to each of its
# pixels (the factor rounded, lowered where the window would not fit the
# screen), drawn without smoothing. Every scene pixel out of its texts must
# be an N x N block of one colour, the wall tiles exactly the sheet's tile
# at N, the score drawn at the screen's resolution where N is 2 or more, and
# the whole window on the screen.
#   hidpi.sh <KobbletSimp> <factor> <N> [screen]
GAME=$1
FACTOR=$2
N=$3
SCREEN=${4:-1280x1024x24}
source "$(dirname "$0")/lib.sh"
SHEET="$(dirname "$0")/../../resources/tiles.bmp"
WORK=$(mktemp -d)
start_x "$SCREEN"
export QT_SCALE_FACTOR=$FACTOR
export QT_ENABLE_HIGHDPI_SCALING=1
# The program raises a factor below 1 to 1 (and says so): the menu's places
# are at the factor it uses.
FACTOR=$(awk -v f="$FACTOR" 'BEGIN { print f < 1 ? 1 : f }')

start_game "$GAME"
choose game start # 开始
xdotool key Return # paused, the scene holds still for the pictures

# The scene's top-left wall tile, at N, near the window's corner.
TILE=$((16 * N))
convert "$SHEET" -crop 16x16+0+0 +repage -sample "$((100 * N))%" "$WORK/wall.png"
wall_at() {
    shoot "$WORK/window.png"
    convert "$WORK/window.png" -crop "$((TILE * 3))x$(($(dev 80) + TILE * 3))+0+0" +repage "$WORK/corner.png"
    found=$(compare -metric AE -subimage-search "$WORK/corner.png" "$WORK/wall.png" null: 2>&1 || true)
    [[ "$found" == "0 @ "* || "$found" == "0 (0) @ "* ]]
}
wait_until 5 wall_at || fail "at factor $FACTOR the wall tile is not the sheet's tile at $N x: $found"
read -r x y < <(echo "$found" | sed -n 's/.*@ \([0-9]*\),\([0-9]*\).*/\1 \2/p')
# That tile is the scene's cell (0, 1): the scene starts a tile above it.
y=$((y - TILE))
SCENE_W=$((256 * N))
SCENE_H=$((336 * N))
convert "$WORK/window.png" -crop "${SCENE_W}x$SCENE_H+$x+$y" +repage "$WORK/scene.png"
read -r shot_w shot_h < <(identify -format '%w %h\n' "$WORK/scene.png")
[[ $shot_w == "$SCENE_W" && $shot_h == "$SCENE_H" ]] ||
    fail "at factor $FACTOR only ${shot_w}x$shot_h of the ${SCENE_W}x$SCENE_H scene is in the window"

# The bottom corners of the well are wall tiles too, drawn whole.
for corner in "0 $((SCENE_H - TILE))" "$((SCENE_W - TILE)) $((SCENE_H - TILE))"; do
    read -r cx cy <<<"$corner"
    convert "$WORK/scene.png" -crop "${TILE}x$TILE+$cx+$cy" +repage "$WORK/tile.png"
    [[ $(differ "$WORK/tile.png" "$WORK/wall.png") -eq 0 ]] ||
        fail "at factor $FACTOR the wall tile at $cx,$cy of the scene is not the sheet's tile at $N x"
done

# Below the top row of tiles, which holds the score, every pixel an N x N
# block: reduced by N and enlarged again, the part is the same only there.
blocks_off() {
    convert "$WORK/scene.png" -crop "$1" +repage "$WORK/part.png"
    convert "$WORK/part.png" -sample "$(awk -v n="$N" 'BEGIN { print 100 / n }')%" \
        -sample "$((100 * N))%" "$WORK/blocks.png"
    differ "$WORK/part.png" "$WORK/blocks.png"
}
if [[ $N -ge 2 ]]; then
    [[ $(blocks_off "${SCENE_W}x$((SCENE_H - TILE))+0+$TILE") -eq 0 ]] ||
        fail "at factor $FACTOR the scene's pixels are not $N x $N blocks"
    sharp=$(blocks_off "${SCENE_W}x$TILE+0+0")
    [[ $sharp -gt 50 ]] ||
        fail "the score is enlarged pixels, not drawn at the screen's resolution ($sharp pixels off the blocks)"
fi

window_on_screen "$SCREEN" "at factor $FACTOR"

choose exit # 退出
expect_clean_exit 退出
echo "hidpi: factor $FACTOR, the scene at $N x, window $PLACED, whole and crisp"
