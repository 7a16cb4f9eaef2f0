#!/usr/bin/env bash
# The real program as a native Wayland client of a weston of its own.
#   wayland.sh <KobbletSimp> headless <scale>
#       weston's headless output at scale 1 or 2: the window is drawn at the
#       scale's size, tells the compositor one size (its least and its
#       most), and SIGTERM ends it with status 0.
#   wayland.sh <KobbletSimp> play
#       weston in a window of an X server of ours, so that it has a pointer
#       and a keyboard (xdotool's): the menu, the keys, the about box; the
#       title bar's maximise button and a drag of the window's corner, before
#       and after Start, leave the game running at its size; 退出 ends it
#       with status 0.
# The program talks to weston alone: DISPLAY is unset for it. What it asks of
# the compositor is read from its own protocol log (WAYLAND_DEBUG).
GAME=$1
MODE=$2
SCALE=${3:-1}
source "$(dirname "$0")/lib.sh"
WORK=$(mktemp -d)
LOG="$WORK/protocol.log"
SHOT="$WORK/screen.png"

start_weston() {
    local backend=$1
    shift
    export XDG_RUNTIME_DIR="$WORK/runtime"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    # weston-screenshooter is let in by --debug.
    weston --backend="$backend" --socket=kobblet-test --idle-time=0 --scale="$SCALE" \
        --debug "$@" >"$WORK/weston.log" 2>&1 &
    WESTON_PID=$!
    trap stop_all EXIT
    wait_until 10 test -S "$XDG_RUNTIME_DIR/kobblet-test" ||
        fail "weston did not come up: $(tail -3 "$WORK/weston.log")"
    export WAYLAND_DISPLAY=kobblet-test
}

start_wayland_game() {
    env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$GAME" 2>"$LOG" &
    GAME_PID=$!
    wait_until 10 window_found || fail "no window of the game on weston's screen"
    wait_until 5 window_at_rest || fail "the window did not come to rest"
}

shoot_screen() {
    if [[ $MODE == play ]]; then
        import -window root "$SHOT"
    else
        rm -f "$WORK"/shots/*.png
        mkdir -p "$WORK/shots"
        (cd "$WORK/shots" && env -u DISPLAY weston-screenshooter >/dev/null 2>&1)
        mv "$WORK"/shots/*.png "$SHOT"
    fi
}

# The game's window, its title bar and frame with it, is the largest patch of
# the window colour on weston's screen: sets WIN_X, WIN_Y, WIN_W and WIN_H.
window_found() {
    shoot_screen || return 1
    local box
    box=$(convert "$SHOT" -fill black +opaque "rgb(240,240,240)" -fill white -opaque "rgb(240,240,240)" \
        -define connected-components:verbose=true -connected-components 4 null: 2>/dev/null |
        awk '/srgb\(255,255,255\)/ { split($2, g, /[x+]/); print g[1] * g[2], $2 }' |
        sort -n | tail -1 | cut -d' ' -f2)
    [[ -n $box ]] || return 1
    IFS='x+' read -r WIN_W WIN_H WIN_X WIN_Y <<<"$box"
    [[ $WIN_W -gt 100 && $WIN_H -gt 100 ]]
}
window_at_rest() {
    local was="$WIN_W $WIN_H $WIN_X $WIN_Y"
    sleep 0.2
    window_found && [[ "$WIN_W $WIN_H $WIN_X $WIN_Y" == "$was" ]]
}

# The size the window last told the compositor it may have, least and most.
told_size() {
    local least most
    least=$(grep -o 'xdg_toplevel@[0-9]*\.set_min_size([0-9, ]*)' "$LOG" | tail -1 | grep -o '(.*)')
    most=$(grep -o 'xdg_toplevel@[0-9]*\.set_max_size([0-9, ]*)' "$LOG" | tail -1 | grep -o '(.*)')
    [[ -n $least && $least == "$most" && $least != "(0, 0)" ]] ||
        fail "$1: the window told the compositor least $least and most $most, not one size"
    echo "$least"
}

if [[ $MODE == headless ]]; then
    start_weston headless-backend.so --use-pixman --width=1024 --height=768
    start_wayland_game
    read -r width height < <(told_size "a new window" | tr -d '(),')
    # Weston's screen counts device pixels: the window (and its title bar)
    # is the scale's times its size.
    [[ $WIN_W -ge $((width * SCALE)) && $WIN_H -ge $((height * SCALE)) &&
        $WIN_W -lt $(((width + 20) * SCALE)) ]] ||
        fail "at scale $SCALE a window of $width x $height is drawn ${WIN_W} x $WIN_H"
    kill -TERM "$GAME_PID"
    wait_until 2 game_ended || fail "SIGTERM did not end the program"
    status=0
    wait "$GAME_PID" || status=$?
    GAME_PID=""
    [[ $status -eq 0 ]] || fail "after SIGTERM the program exited with $status"
    echo "wayland: at scale $SCALE a window of $width x $height, drawn ${WIN_W} x $WIN_H; SIGTERM ends it with 0"
    exit 0
fi

start_x 1280x900x24
start_weston x11-backend.so --width=1024 --height=768
start_wayland_game

# Places in the window, from its top left (title bar included): the menu
# bar's titles and the first item of 游戏; the maximise button from its
# right, as the title bar draws it.
at() { xdotool mousemove $((WIN_X + $1)) $((WIN_Y + $2)); }
click_at() { at "$1" "$2" && xdotool click 1; }
click_menu() {
    case $1 in
        game) click_at 25 39 ;; start) click_at 46 60 ;;
        about) click_at 101 39 ;; exit) click_at 139 39 ;;
    esac
}
maximise() { click_at $((WIN_W - 40)) 15; }
# Out of the window, still on weston's screen, so that the pointer is in no
# picture and the keys still go to weston.
pointer_away() { xdotool mousemove 5 700; }

# The window after a maximise and a drag of its corner: the game still runs,
# the window is the size it was, and it still tells the compositor that size.
keeps_its_size() {
    local when=$1 size="$WIN_W x $WIN_H" told
    told=$(told_size "$when")
    maximise
    grep -q 'xdg_toplevel@[0-9]*\.set_maximized()' "$LOG" || fail "$when: the title bar sent no maximise"
    sleep 1.5
    game_ended && fail "$when: the maximise ended the game: $(grep -m1 -i error "$LOG")"
    wait_until 5 window_at_rest || fail "$when: the window did not come to rest after the maximise"
    [[ "$WIN_W x $WIN_H" == "$size" ]] || fail "$when: after the maximise the window is $WIN_W x $WIN_H, not $size"
    [[ $(told_size "$when, maximised") == "$told" ]] || fail "$when: after the maximise the window no longer tells $told"
    at $((WIN_W - 2)) $((WIN_H - 2))
    xdotool mousedown 1 mousemove_relative 120 90 mouseup 1
    pointer_away
    wait_until 5 window_at_rest || fail "$when: the window did not come to rest after the drag"
    [[ "$WIN_W x $WIN_H" == "$size" ]] || fail "$when: a drag of its corner made the window $WIN_W x $WIN_H, not $size"
    echo "wayland: $when the window keeps $size $told through a maximise and a drag"
}
keeps_its_size "before Start"

click_menu game
sleep 0.5
click_menu start
pointer_away
window_grown() { window_at_rest && [[ "$WIN_W x $WIN_H" != "$before" ]]; }
before="$WIN_W x $WIN_H"
wait_until 5 window_grown || fail "Start did not give the window the game's size"

# The window's picture as it is now, into $1 (what the checks of lib.sh
# watch).
picture_now() {
    shoot_screen
    convert "$SHOT" -crop "${WIN_W}x$WIN_H+$WIN_X+$WIN_Y" +repage "$1"
}
picture_now "$WORK/playing.png"
wait_until 3 picture_differs_from "$WORK/playing.png" || fail "the piece does not fall"
xdotool key Return
wait_until 3 picture_holds_still || fail "Enter did not pause the game"
xdotool key Left Left
wait_until 3 picture_differs_from "$WORK/still.png" || fail "Left did not shift the piece"
xdotool key Right Right
wait_until 3 picture_is "$WORK/still.png" || fail "Right did not shift it back"
xdotool key Return
wait_until 3 picture_differs_from "$WORK/still.png" || fail "Enter did not go on with the game"
echo "wayland: Start, the piece falls; Enter pauses, Left and Right move the piece, Enter goes on"

keeps_its_size "after Start"

# The about box: a window of its own, titled 关于; Escape closes it.
click_menu about
about_shown() { grep -q 'xdg_toplevel@[0-9]*\.set_title("关于")' "$LOG"; }
wait_until 5 about_shown || fail "the about box did not open"
about=$(grep -o 'xdg_toplevel@[0-9]*\.set_title("关于")' "$LOG" | tail -1 | cut -d. -f1)
sleep 0.5
xdotool key Escape
about_closed() { grep -q "$about\.destroy()" "$LOG"; }
wait_until 5 about_closed || fail "Escape did not close the about box"
echo "wayland: the about box opens and Escape closes it"

click_menu exit
# Its window is gone at once; the toolkit's Wayland connection can take a
# few seconds more to end on a loaded machine.
expect_clean_exit "退出" 20
echo "wayland: 退出 ends the program with status 0"
