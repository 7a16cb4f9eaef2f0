#!/usr/bin/env bash
# Plays the real program under its own X server with real mouse clicks and
# key presses, and reads the outcome off screenshots.
#   play.sh <KobbletSimp>
source "$(dirname "$0")/lib.sh"
GAME=$1
SHEET="$(dirname "$0")/../../resources/tiles.bmp"
WORK=$(mktemp -d)
start_x

start_game "$GAME"
read -r width height < <(window_size)
[[ $width -eq 257 ]] || fail "a new window is $width wide, not 257"

window_width_is() { [[ $(window_size) == "$1 "* ]]; }
choose game start # 开始
wait_until 5 window_width_is 258 || fail "after Start the window is $(window_size)"
read -r width height < <(window_size)
SCENE_X=1
SCENE_Y=$((height - 19 - 1 - 336))

# The scene as it is now, into $1 (what the checks of lib.sh watch).
picture_now() {
    shoot "$WORK/window.png"
    scene "$WORK/window.png" "$1"
}
wall_shown() {
    picture_now "$WORK/scene0.png"
    [[ $(pixel "$WORK/scene0.png" 0 16) == "$(pixel "$SHEET" 0 0)" ]]
}
wait_until 5 wall_shown || fail "no wall at the top left of the well"
[[ $(pixel "$WORK/scene0.png" 60 250) == "255,255,255" ]] || fail "the well is not white"

wait_until 3 picture_differs_from "$WORK/scene0.png" || fail "the piece did not fall"

# Paused, so that only the keys move the piece: the scene then holds still
# for longer than a tick.
xdotool key Return
wait_until 3 picture_holds_still || fail "Enter did not freeze the game"

xdotool key Left Left
wait_until 3 picture_differs_from "$WORK/still.png" || fail "Left did not shift the piece"
xdotool key Right Right
wait_until 3 picture_is "$WORK/still.png" || fail "Right did not shift it back"

grid_shown() {
    picture_now "$WORK/grid.png"
    [[ $(pixel "$WORK/grid.png" 240 100) == "240,240,255" ]]
}
choose settings grid # 网格(显示/关闭)
wait_until 3 grid_shown || fail "no grid line on the right wall"
[[ $(pixel "$WORK/grid.png" 48 250) == "240,240,255" ]] || fail "no grid line in the well"

choose exit # 退出
expect_clean_exit 退出
echo "end-to-end: started, fell, paused, shifted, grid on, exited"
