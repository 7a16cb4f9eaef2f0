#!/usr/bin/env bash
# A scale factor no screen can show the window at is brought within 1 to 8
# with one line saying so: 0 would open no window at all and say nothing,
# -3 and 50 ask for windows tens of thousands of pixels wide, and below 1
# only part of the well would show.
#   scale.sh <KobbletSimp>
GAME=$1
source "$(dirname "$0")/lib.sh"
WORK=$(mktemp -d)
start_x 1280x1024x24
export QT_ENABLE_HIGHDPI_SCALING=1

for case in "0 1" "-3 1" "0.5 1" "0.75 1" "50 8" "lots 1"; do
    read -r asked used <<<"$case"
    QT_SCALE_FACTOR=$asked "$GAME" 2>"$WORK/err" &
    GAME_PID=$!
    WINDOW=$(timeout 10 xdotool search --sync --onlyvisible --name '^Kobblet' | head -1) ||
        fail "at QT_SCALE_FACTOR=$asked no window opened"
    # The window on the screen, with room for the scene at one device
    # pixel to each of its own at least.
    read -r width height < <(window_size)
    [[ $width -ge 257 && $width -le 1280 && $height -ge 336 && $height -le 1024 ]] ||
        fail "at QT_SCALE_FACTOR=$asked the window is ${width}x$height, not between the scene and the screen"
    [[ $(wc -l <"$WORK/err") -eq 1 ]] && grep -q "QT_SCALE_FACTOR=$asked .*using $used\$" "$WORK/err" ||
        fail "at QT_SCALE_FACTOR=$asked it said: $(cat "$WORK/err")"
    kill "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=""
done
echo "scale factors out of range: brought within 1 to 8, and said so"
