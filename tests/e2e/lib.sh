# Shared by the end-to-end scripts: an X server of our own, the game in it,
# and pixels read off real screenshots.

set -euo pipefail

start_x() {
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${1:-800x600x24}" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    XVFB_PID=$!
    read -r -t 10 display <"$fifo"
    rm -f "$fifo"
    export DISPLAY=":$display"
    unset WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb
    export XDG_RUNTIME_DIR="$WORK/runtime"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    trap stop_all EXIT
}

stop_all() {
    [[ -n "${GAME_PID:-}" ]] && kill "$GAME_PID" 2>/dev/null || true
    [[ -n "${XVFB_PID:-}" ]] && kill "$XVFB_PID" 2>/dev/null || true
    [[ -n "${WORK:-}" ]] && rm -rf "$WORK"
    true
}

fail() {
    echo "FAIL: $*" >&2
    [[ -n "${WORK:-}" ]] && import -window root "$WORK/failure.png" 2>/dev/null &&
        echo "screen at failure: $WORK/failure.png (kept)" >&2 && WORK=""
    exit 1
}

start_game() {
    "$1" &
    GAME_PID=$!
    WINDOW=$(xdotool search --sync --onlyvisible --name '^Kobblet' | head -1)
    sleep 0.5
    read -r WIN_X WIN_Y < <(xdotool getwindowgeometry "$WINDOW" |
        sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
}

window_size() {
    xdotool getwindowgeometry "$WINDOW" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p'
}

# A left click at a point of the window.
click() {
    xdotool mousemove $((WIN_X + $1)) $((WIN_Y + $2)) click 1
    sleep "${3:-0.3}"
}

# Writes a screenshot of the window to $1.
shoot() { import -window "$WINDOW" "$1"; }

# "r,g,b" of pixel ($2, $3) of picture $1.
pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:; }

# Crops the scene (256 x 336 below the menu bar) out of window shot $1 into $2.
scene() { convert "$1" -crop "256x336+$SCENE_X+$SCENE_Y" +repage "$2"; }

# Number of pixels that differ between two pictures.
differ() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
