#!/usr/bin/env bash
# Plays the Windows program under Wine, in a Wine prefix and an X server of
# its own, with real mouse clicks and key presses, and reads the outcome off
# screenshots: the title, the sizes, Start, keys, grid lines, a game over at
# 1 ms, Restart, the about box, and Exit and the close box ending the
# program with exit code 0.
#   play.sh <KobbletSimp.exe>
source "$(dirname "$0")/lib.sh"
EXE=$1
start_wine

# Window places, in pixels from the window's top left: the menu bar's
# titles and the rows of the drop-downs, as Wine draws them.
BAR_Y=31
GAME_X=20
SETTINGS_X=57
ABOUT_X=92
EXIT_X=125
START_Y=51
RESTART_Y=77
FASTER_Y=68
NORMAL_Y=85
GRID_Y=111

menu() { # $1 the bar's title, $2 the row (none: the title acts at once)
    click "$1" $BAR_Y 0.4
    [[ -n "${2:-}" ]] && click $(($1 + 15)) "$2" 0.5
    true
}
ended() { # waits for the program to end; prints its exit code
    for _ in $(seq 50); do
        kill -0 "$GAME_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$GAME_PID" 2>/dev/null && fail "the program did not end"
    local status=0
    wait "$GAME_PID" || status=$?
    GAME_PID=""
    echo $status
}
now() { # shoots the window and cuts the scene out as $1.png
    shoot "$WORK/$1-window.png"
    scene "$WORK/$1-window.png" "$WORK/$1.png"
}
ink() { # the number of black pixels in the box $2 (WxH+X+Y) of picture $1
    convert "$1" -crop "$2" +repage -threshold 1% -negate -format "%[fx:int(w*h*mean)]" info:
}

launch "$EXE"
[[ "$(xdotool getwindowname "$WINDOW")" == "Kobblet(简洁版)" ]] ||
    fail "the title is '$(xdotool getwindowname "$WINDOW")'"

menu $GAME_X $START_Y # 开始
read -r width height < <(window_size)
[[ $width -eq 264 && $height -eq 406 ]] || fail "after Start the window is ${width}x$height, not 264x406"
# Under Wine's metrics the client area is 258 x 362: the image sits inside
# the panel's bevel, below the caption and the menu bar.
SCENE_X=$(((width - 258) / 2 + 1))
SCENE_Y=$((height - (width - 258) / 2 - 362 + 1))
now start
wall=$(pixel "$WORK/start.png" 0 16)
tile=$(pixel "$SHEET" 0 0)
[[ "$wall" == "$tile" ]] || fail "no wall at the top left of the well: $wall, not $tile"
[[ $(pixel "$WORK/start.png" 60 250) == "255,255,255" ]] || fail "the well is not white"

sleep 1.1
now fell
[[ $(differ "$WORK/start.png" "$WORK/fell.png") -gt 0 ]] || fail "the piece did not fall"

xdotool windowfocus --sync "$WINDOW"
xdotool key Return # pause, so that only the keys move the piece
sleep 0.3
now paused
sleep 1.1
now still
[[ $(differ "$WORK/paused.png" "$WORK/still.png") -eq 0 ]] || fail "Enter did not freeze the game"
xdotool key Left Left
sleep 0.3
now left
[[ $(differ "$WORK/still.png" "$WORK/left.png") -gt 0 ]] || fail "Left did not shift the piece"
xdotool key Right Right
sleep 0.3
now right
[[ $(differ "$WORK/still.png" "$WORK/right.png") -eq 0 ]] || fail "Right did not shift it back"
xdotool key Up Up Up Up
sleep 0.3
now turned
[[ $(differ "$WORK/still.png" "$WORK/turned.png") -eq 0 ]] || fail "four turns are not the same piece"
xdotool key Down
sleep 0.3
now dropped
[[ $(differ "$WORK/still.png" "$WORK/dropped.png") -gt 0 ]] || fail "Down did not push the piece"

menu $SETTINGS_X $GRID_Y # 网格(显示/关闭)
now grid
[[ $(pixel "$WORK/grid.png" 240 100) == "240,240,255" ]] || fail "no grid line on the right wall"
[[ $(pixel "$WORK/grid.png" 48 250) == "240,240,255" ]] || fail "no grid line in the well"
menu $SETTINGS_X $GRID_Y
now nogrid
[[ $(pixel "$WORK/nogrid.png" 48 250) == "255,255,255" ]] || fail "the grid lines stayed"

# At 1 ms a tick the well fills at once and the game ends.
xdotool key Return
for _ in 1 2 3 4 5; do menu $SETTINGS_X $FASTER_Y; done # 速度加快100ms, to 1 ms
sleep 3
now over
sleep 0.5
now over-still
[[ $(differ "$WORK/over.png" "$WORK/over-still.png") -eq 0 ]] || fail "the game did not end at 1 ms"
[[ $(ink "$WORK/over.png" 60x30+80+160) -gt 20 ]] || fail "no game-over text in the well"

menu $SETTINGS_X $NORMAL_Y    # 正常速度(500ms): still over
menu $GAME_X $RESTART_Y       # 重新开始
now restarted
[[ $(ink "$WORK/restarted.png" 60x30+80+160) -eq 0 ]] || fail "Restart left the game-over text"
[[ $(pixel "$WORK/restarted.png" 60 300) == "255,255,255" ]] || fail "Restart left blocks in the well"

menu $ABOUT_X # 关于
box=$(xdotool search --onlyvisible --name '^关于$' 2>/dev/null | head -1 || true)
[[ -n "$box" ]] || fail "the about box did not open"
shoot "$WORK/about.png"
import -window "$box" "$WORK/about-box.png"
xdotool windowfocus --sync "$box"
xdotool key Return # the focused 关闭
sleep 0.5
[[ -z "$(xdotool search --onlyvisible --name '^关于$' 2>/dev/null || true)" ]] ||
    fail "Enter did not close the about box"

menu $EXIT_X # 退出
status=$(ended)
[[ $status -eq 0 ]] || fail "退出 ended the program with exit code $status"

# The close box on the caption ends it the same way.
launch "$EXE"
read -r width _ < <(window_size)
click $((width - 12)) 11 0.5
status=$(ended)
[[ $status -eq 0 ]] || fail "the close box ended the program with exit code $status"
echo "windows end-to-end: title, sizes, fell, paused, keys, grid, over at 1 ms, restart, about, exit"
