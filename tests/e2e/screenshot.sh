#!/usr/bin/env bash
# Plays a short scripted game under its own X server and keeps a picture of
# it: grid lines on, a few pieces landed. The pauses are the game's pace: a
# piece pushed to the bottom lands on the next tick.
#   screenshot.sh <KobbletSimp> <picture.png>
source "$(dirname "$0")/lib.sh"
GAME=$1
OUT=$2
WORK=$(mktemp -d)
start_x
start_game "$GAME"
window_width_is() { [[ $(window_size) == "$1 "* ]]; }
choose game start # 开始
wait_until 5 window_width_is 258 || fail "the game did not start"
choose settings grid # 网格(显示/关闭)
for shift in -6 5 -3 2 0 -5 4 -1 6 -2; do
    if [[ $shift -lt 0 ]]; then key=Left; else key=Right; fi
    for _ in $(seq ${shift#-}); do xdotool key $key; done
    [[ $((shift % 3)) -eq 0 ]] && xdotool key Up
    for _ in $(seq 18); do xdotool key Down; done
    sleep 0.6
done
sleep 0.7
shoot "$OUT"
choose exit # 退出
expect_clean_exit 退出
echo "screenshot: $OUT"
