#!/usr/bin/env bash
# Plays a short scripted game under its own X server and keeps a picture of
# it: grid lines on, a few pieces landed.
#   screenshot.sh <KobbletSimp> <picture.png>
source "$(dirname "$0")/lib.sh"
GAME=$1
OUT=$2
WORK=$(mktemp -d)
start_x
start_game "$GAME"
click 22 10
click 42 31 0.6  # 游戏 > 开始
click 60 10
click 90 108 0.4 # 设置 > 网格(显示/关闭)
for shift in -6 5 -3 2 0 -5 4 -1 6 -2; do
    if [[ $shift -lt 0 ]]; then key=Left; else key=Right; fi
    for _ in $(seq ${shift#-}); do xdotool key $key; done
    [[ $((shift % 3)) -eq 0 ]] && xdotool key Up
    for _ in $(seq 18); do xdotool key Down; done
    sleep 0.6
done
sleep 0.7
shoot "$OUT"
click 136 10 0 # 退出
wait "$GAME_PID" || true
GAME_PID=""
echo "screenshot: $OUT"
