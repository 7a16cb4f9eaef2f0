#!/usr/bin/env bash
# The game on a scaled screen: the window grows by the factor and the scene
# is drawn without smoothing. At factor 2 every pixel of the scene out of its
# texts must be a 2 x 2 block of one colour, a wall tile exactly the sheet's
# tile doubled, and the score drawn at the screen's resolution;
# at other factors the whole scene must still be there, wall to wall.
#   hidpi.sh <KobbletSimp> <factor>
GAME=$1
FACTOR=$2
source "$(dirname "$0")/lib.sh"
SHEET="$(dirname "$0")/../../resources/tiles.bmp"
WORK=$(mktemp -d)
start_x 1280x1024x24
export QT_SCALE_FACTOR=$FACTOR
export QT_ENABLE_HIGHDPI_SCALING=1

start_game "$GAME"
window_width_is() { [[ $(window_size) == "$1 "* ]]; }
choose game start # 开始
wait_until 5 window_width_is "$(dev 258)" ||
    fail "at factor $FACTOR the window is $(window_size), not $(dev 258) wide"
read -r width height < <(window_size)

SCENE_W=$(dev 256)
SCENE_H=$(dev 336)
SCENE_X=$(dev 1)
SCENE_Y=$((height - $(dev 20) - SCENE_H))
scene_now() {
    shoot "$WORK/window.png"
    convert "$WORK/window.png" -crop "${SCENE_W}x${SCENE_H}+$SCENE_X+$SCENE_Y" +repage "$1"
}
# Paused, the scene holds still for the pictures: longer than a tick.
holds_still() {
    scene_now "$WORK/scene.png"
    sleep 0.7
    scene_now "$WORK/again.png"
    [[ $(differ "$WORK/scene.png" "$WORK/again.png") -eq 0 ]]
}
xdotool key Return
wait_until 3 holds_still || fail "Enter did not hold the scene still"

# The bottom corners of the well are wall tiles, drawn whole: at factor 2
# exactly the sheet's tile doubled, at a fractional factor the same colours
# (which sheet pixels get repeated is the toolkit's choice there).
TILE=$(dev 16)
convert "$SHEET" -crop 16x16+0+0 +repage -sample "${TILE}x${TILE}!" "$WORK/wall.png"
mean() { convert "$1" -scale '1x1!' -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]\n' info:; }
read -r wr wg wb < <(mean "$WORK/wall.png")
for corner in "0 $((SCENE_H - TILE))" "$((SCENE_W - TILE)) $((SCENE_H - TILE))"; do
    read -r x y <<<"$corner"
    convert "$WORK/scene.png" -crop "${TILE}x${TILE}+$x+$y" +repage "$WORK/corner.png"
    if [[ $FACTOR == 2 ]]; then
        [[ $(differ "$WORK/corner.png" "$WORK/wall.png") -eq 0 ]] ||
            fail "the wall tile at $x,$y of the scene is not the sheet's tile doubled"
    else
        read -r r g b < <(mean "$WORK/corner.png")
        for d in $((r - wr)) $((g - wg)) $((b - wb)); do
            [[ ${d#-} -le 6 ]] || fail "the wall tile at $x,$y is $r,$g,$b, not near $wr,$wg,$wb"
        done
    fi
done

if [[ $FACTOR == 2 ]]; then
    # Every pixel a 2 x 2 block of one colour, but in the top row of tiles,
    # which holds the score, a text drawn at the screen's own resolution:
    # there the blocks must not all be whole.
    [[ $(off_blocks "$WORK/scene.png" "${SCENE_W}x$((SCENE_H - TILE))+0+$TILE") -eq 0 ]] ||
        fail "the scene is not pixel-doubled"
    sharp=$(off_blocks "$WORK/scene.png" "${SCENE_W}x$TILE+0+0")
    [[ $sharp -gt 50 ]] || fail "the score is enlarged pixels, not drawn at the screen's resolution ($sharp pixels off the blocks)"
fi

choose exit # 退出
expect_clean_exit 退出
echo "hidpi: factor $FACTOR, window $width x $height, scene whole and crisp"
