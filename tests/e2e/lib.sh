# Shared by the end-to-end scripts: an X server of our own, the game in it,
# and pixels read off real screenshots.

set -Eeuo pipefail
# A command that stops a script through set -e says which one, and where.
trap 'echo "FAIL: ${BASH_SOURCE[0]##*/}:$LINENO: \"$BASH_COMMAND\" ended with status $?" >&2' ERR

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
    [[ -n "${WESTON_PID:-}" ]] && kill "$WESTON_PID" 2>/dev/null || true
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

# Runs "$@" every 50 ms until it succeeds, for at most $1 seconds; fails
# when the time runs out.
wait_until() {
    local seconds=$1
    shift
    local tries=$((seconds * 20))
    until "$@"; do
        ((tries-- > 0)) || return 1
        sleep 0.05
    done
}

window_place() {
    xdotool getwindowgeometry "$WINDOW" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p'
}

# The window has come to rest where the system put it.
window_placed() {
    local was
    was=$(window_place)
    sleep 0.1
    [[ -n $was && $(window_place) == "$was" ]]
}

start_game() {
    "$1" &
    GAME_PID=$!
    WINDOW=$(xdotool search --sync --onlyvisible --name '^Kobblet' | head -1)
    wait_until 5 window_placed || fail "the window did not come to rest"
    read -r WIN_X WIN_Y < <(window_place)
}

game_ended() { ! kill -0 "$GAME_PID" 2>/dev/null; }

# Waits for the game to end (for $2 seconds, 5 unless said) and checks that
# it ended with exit code 0.
expect_clean_exit() {
    wait_until "${2:-5}" game_ended || fail "$1 did not end the program"
    local status=0
    wait "$GAME_PID" || status=$?
    GAME_PID=""
    [[ $status -eq 0 ]] || fail "the program ended with exit code $status"
}

# The whole window, its title bar first, lies on a screen of $1 (as Xvfb
# takes it: WxHxD); sets PLACED to "WxH at X,Y" for the log. $2 says when.
window_on_screen() {
    local width height left top screen_w screen_h
    read -r width height < <(window_size)
    read -r left top < <(window_place)
    IFS=x read -r screen_w screen_h _ <<<"$1"
    PLACED="${width}x$height at $left,$top"
    [[ $left -ge 0 && $top -ge 0 && $((left + width)) -le $screen_w && $((top + height)) -le $screen_h ]] ||
        fail "$2 on $screen_w x $screen_h the window $PLACED is off the screen"
}

window_size() {
    xdotool getwindowgeometry "$WINDOW" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p'
}

# Where things are in the window, in layout pixels from its top left: the
# titles of the menu bar and the rows of their menus. Scripts on a scaled
# screen set FACTOR.
FACTOR=${FACTOR:-1}
declare -A PLACES=(
    [game]="22 10" [start]="42 31"
    [settings]="60 10" [grid]="90 108"
    [about]="98 10" [exit]="136 10"
)

# A length in layout pixels in device pixels, rounded as Qt rounds window
# sizes.
dev() { awk -v v="$1" -v f="$FACTOR" 'BEGIN { printf "%d", v * f + 0.5 }'; }

# A left click at a point of the window, in device pixels.
click() { xdotool mousemove $((WIN_X + $1)) $((WIN_Y + $2)) click 1; }

click_place() {
    local x y
    read -r x y <<<"${PLACES[$1]}"
    click "$(dev "$x")" "$(dev "$y")"
}

# The windows shown on our X server: the game's, and a menu while it is
# open (a window of its own).
shown_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | wc -l; }
more_windows_than() { [[ $(shown_windows) -gt $1 ]]; }
windows_back_to() { [[ $(shown_windows) -le $1 ]]; }

# Chooses a menu's item, or a title of the menu bar that acts at once:
#   choose game start   choose exit
choose() {
    local before
    before=$(shown_windows)
    click_place "$1"
    [[ -z "${2:-}" ]] && return
    wait_until 5 more_windows_than "$before" || fail "the menu $1 did not open"
    click_place "$2"
    wait_until 5 windows_back_to "$before" || fail "the menu $1 did not close after $2"
}

# Writes a screenshot of the window to $1.
shoot() { import -window "$WINDOW" "$1"; }

# "r,g,b" of pixel ($2, $3) of picture $1.
pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:; }

# Crops the scene (256 x 336 below the menu bar) out of window shot $1 into $2.
scene() { convert "$1" -crop "256x336+$SCENE_X+$SCENE_Y" +repage "$2"; }

# Number of pixels that differ between two pictures.
differ() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

# What a script watches (the scene, the window), as its picture_now writes
# it into a file: it differs from picture $1, it is picture $1, or it holds
# still for longer than a tick.
picture_differs_from() {
    picture_now "$WORK/now.png"
    [[ $(differ "$1" "$WORK/now.png") -gt 0 ]]
}
picture_is() {
    picture_now "$WORK/now.png"
    [[ $(differ "$1" "$WORK/now.png") -eq 0 ]]
}
picture_holds_still() {
    picture_now "$WORK/still.png"
    sleep 0.7
    picture_is "$WORK/still.png"
}

# Pixels of a part ($2, a crop geometry) of picture $1 that are off whole
# 2 x 2 blocks: halved by taking every other pixel and doubled again, the
# part is the same only where every block is one colour (no smoothing, no
# seams, no text drawn at the screen's resolution).
off_blocks() {
    convert "$1" -crop "$2" +repage "$WORK/part.png"
    convert "$WORK/part.png" -sample 50% -sample 200% "$WORK/blocks.png"
    differ "$WORK/part.png" "$WORK/blocks.png"
}
