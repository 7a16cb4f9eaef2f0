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

now() { # shoots the window and cuts the scene out as $1.png
    shoot "$WORK/$1-window.png"
    scene "$WORK/$1-window.png" "$WORK/$1.png"
}
ink() { # the number of black pixels in the box $2 (WxH+X+Y) of picture $1
    convert "$1" -crop "$2" +repage -threshold 1% -negate -format "%[fx:int(w*h*mean)]" info:
}
differs_from() { # the scene now ($2.png) differs from $1.png
    now "$2"
    [[ $(differ "$WORK/$1.png" "$WORK/$2.png") -gt 0 ]]
}
same_as() { # the scene now ($2.png) is $1.png
    now "$2"
    [[ $(differ "$WORK/$1.png" "$WORK/$2.png") -eq 0 ]]
}
holds_still() { # the scene ($1.png) does not change for longer than a tick
    now "$1"
    sleep 0.7
    same_as "$1" "$1-again"
}
pixel_is() { # the scene now ($1.png) has colour $4 at ($2, $3)
    now "$1"
    [[ $(pixel "$WORK/$1.png" "$2" "$3") == "$4" ]]
}
size_is() { [[ $(window_size) == "$1 $2" ]]; }

launch "$EXE"
[[ "$(xdotool getwindowname "$WINDOW")" == "Kobblet(简洁版)" ]] ||
    fail "the title is '$(xdotool getwindowname "$WINDOW")'"

choose game start # 开始
wait_until 5 size_is 264 406 || fail "after Start the window is $(window_size), not 264 406"
read -r width height < <(window_size)
# Under Wine's metrics the client area is 258 x 362: the image sits inside
# the panel's bevel, below the caption and the menu bar.
SCENE_X=$(((width - 258) / 2 + 1))
SCENE_Y=$((height - (width - 258) / 2 - 362 + 1))
wall_shown() {
    now start
    [[ $(pixel "$WORK/start.png" 0 16) == "$(pixel "$SHEET" 0 0)" ]]
}
wait_until 5 wall_shown || fail "no wall at the top left of the well"
[[ $(pixel "$WORK/start.png" 60 250) == "255,255,255" ]] || fail "the well is not white"
wait_until 3 differs_from start fell || fail "the piece did not fall"

xdotool windowfocus --sync "$WINDOW"
xdotool key Return # pause, so that only the keys move the piece
wait_until 3 holds_still still || fail "Enter did not freeze the game"
xdotool key Left Left
wait_until 3 differs_from still left || fail "Left did not shift the piece"
xdotool key Right Right
wait_until 3 same_as still right || fail "Right did not shift it back"
# Held Ctrl or Shift changes nothing of what a key does.
xdotool key ctrl+Left ctrl+Left
wait_until 3 same_as left ctrl-left || fail "Ctrl+Left did not shift the piece as Left does"
xdotool key shift+Right shift+Right
wait_until 3 same_as still shift-right || fail "Shift+Right did not shift it back"
xdotool key Up Up Up Up
wait_until 3 same_as still turned || fail "four turns are not the same piece"
xdotool key Down
wait_until 3 differs_from still dropped || fail "Down did not push the piece"

choose settings grid # 网格(显示/关闭)
wait_until 3 pixel_is grid 240 100 "240,240,255" || fail "no grid line on the right wall"
[[ $(pixel "$WORK/grid.png" 48 250) == "240,240,255" ]] || fail "no grid line in the well"
choose settings grid
wait_until 3 pixel_is nogrid 48 250 "255,255,255" || fail "the grid lines stayed"

# At 1 ms a tick the well fills at once and the game ends: its text shows
# and the scene holds still.
game_over_shown() {
    now over
    [[ $(ink "$WORK/over.png" 60x30+80+160) -gt 20 ]]
}
xdotool key Return
for _ in 1 2 3 4 5; do choose settings faster; done # 速度加快100ms, to 1 ms
wait_until 10 game_over_shown || fail "no game-over text in the well"
holds_still over || fail "the game did not end at 1 ms"

choose settings normal # 正常速度(500ms): still over
choose game restart    # 重新开始
restarted() {
    now restarted
    [[ $(ink "$WORK/restarted.png" 60x30+80+160) -eq 0 ]]
}
wait_until 3 restarted || fail "Restart left the game-over text"
[[ $(pixel "$WORK/restarted.png" 60 300) == "255,255,255" ]] || fail "Restart left blocks in the well"

about_box() {
    box=$(xdotool search --onlyvisible --name '^关于$' 2>/dev/null | head -1 || true)
    [[ -n "$box" ]]
}
no_about_box() { ! about_box; }
choose about # 关于
wait_until 5 about_box || fail "the about box did not open"
shoot "$WORK/about.png"
import -window "$box" "$WORK/about-box.png"
xdotool windowfocus --sync "$box"
xdotool key Return # the focused 关闭
wait_until 3 no_about_box || fail "Enter did not close the about box"

# Escape closes it as the close box does, and the keys are the game's again.
# (A click at once after a box closed can reach the window before it takes
# clicks again; one that opens nothing is made again.)
for _ in 1 2 3; do
    choose about
    wait_until 2 about_box && break
done
about_box || fail "the about box did not open again"
xdotool windowfocus --sync "$box"
xdotool key Escape
wait_until 3 no_about_box || fail "Escape did not close the about box"
xdotool key Return # pauses the game
wait_until 3 holds_still after-escape || fail "after Escape, Enter did not pause the game"
xdotool key Left
wait_until 3 differs_from after-escape after-escape-left || fail "after Escape, Left did not shift the piece"

choose exit # 退出
expect_clean_exit 退出

# The close box on the caption ends it the same way.
launch "$EXE"
read -r width _ < <(window_size)
click $((width - 12)) 11
expect_clean_exit "the close box"
echo "windows end-to-end: title, sizes, fell, paused, keys, grid, over at 1 ms, restart, about, Escape, exit"
