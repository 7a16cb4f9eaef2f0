#!/usr/bin/env bash
# Plays the real program under its own X server with real mouse clicks and
# key presses, and reads the outcome off screenshots.
#   play.sh <KobbletSimp>
source "$(dirname "$0")/lib.sh"
GAME=$1
SHEET="$(dirname "$0")/../../resources/tiles.bmp"
WORK=$(mktemp -d)
start_x

# Menu places, in window pixels: the bar's titles and the drop-down rows.
MENU_Y=10
GAME_MENU_X=22
SETTINGS_MENU_X=60
EXIT_MENU_X=136
FIRST_ITEM_Y=31
GRID_ITEM_Y=108

start_game "$GAME"
read -r width height < <(window_size)
[[ $width -eq 257 ]] || fail "a new window is $width wide, not 257"

click $GAME_MENU_X $MENU_Y
click $((GAME_MENU_X + 20)) $FIRST_ITEM_Y 0.6 # 开始
read -r width height < <(window_size)
[[ $width -eq 258 ]] || fail "after Start the window is $width wide"
SCENE_X=1
SCENE_Y=$((height - 19 - 1 - 336))

shoot "$WORK/start.png"
scene "$WORK/start.png" "$WORK/scene0.png"
wall=$(pixel "$WORK/scene0.png" 0 16)
tile=$(pixel "$SHEET" 0 0)
[[ "$wall" == "$tile" ]] || fail "no wall at the top left of the well: $wall, not $tile"
[[ $(pixel "$WORK/scene0.png" 60 250) == "255,255,255" ]] || fail "the well is not white"

sleep 1.1
shoot "$WORK/fell.png"
scene "$WORK/fell.png" "$WORK/scene1.png"
[[ $(differ "$WORK/scene0.png" "$WORK/scene1.png") -gt 0 ]] || fail "the piece did not fall"

xdotool key Return # pause, so that only the keys move the piece
sleep 0.3
shoot "$WORK/paused.png"
scene "$WORK/paused.png" "$WORK/paused-scene.png"
sleep 1.1
shoot "$WORK/still.png"
scene "$WORK/still.png" "$WORK/still-scene.png"
[[ $(differ "$WORK/paused-scene.png" "$WORK/still-scene.png") -eq 0 ]] || fail "Enter did not freeze the game"

xdotool key Left Left
sleep 0.3
shoot "$WORK/left.png"
scene "$WORK/left.png" "$WORK/left-scene.png"
[[ $(differ "$WORK/still-scene.png" "$WORK/left-scene.png") -gt 0 ]] || fail "Left did not shift the piece"
xdotool key Right Right
sleep 0.3
shoot "$WORK/right.png"
scene "$WORK/right.png" "$WORK/right-scene.png"
[[ $(differ "$WORK/still-scene.png" "$WORK/right-scene.png") -eq 0 ]] || fail "Right did not shift it back"

click $SETTINGS_MENU_X $MENU_Y
click $((SETTINGS_MENU_X + 30)) $GRID_ITEM_Y 0.5 # 网格(显示/关闭)
shoot "$WORK/grid.png"
scene "$WORK/grid.png" "$WORK/grid-scene.png"
[[ $(pixel "$WORK/grid-scene.png" 240 100) == "240,240,255" ]] || fail "no grid line on the right wall"
[[ $(pixel "$WORK/grid-scene.png" 48 250) == "240,240,255" ]] || fail "no grid line in the well"

click $EXIT_MENU_X $MENU_Y 0 # 退出
status=0
for _ in $(seq 50); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$GAME_PID" 2>/dev/null && fail "退出 did not end the program"
wait "$GAME_PID" || status=$?
GAME_PID=""
[[ $status -eq 0 ]] || fail "the program ended with exit code $status"
echo "end-to-end: started, fell, paused, shifted, grid on, exited"
