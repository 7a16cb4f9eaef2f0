# Shared by the Windows end-to-end scripts: a Wine prefix and an X server of
# their own, the .exe in them, and the end of it; on top of tests/e2e/lib.sh
# (clicks, screenshots, pixels).

source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"
TOOLS="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../tools" && pwd)"
SHEET="$(dirname "${BASH_SOURCE[0]}")/../../resources/tiles.bmp"
WORK=$(mktemp -d)
PREFIX="$WORK/prefix"
export KOBBLET_WINEPREFIX=$PREFIX

finish() {
    [[ -n "${GAME_PID:-}" ]] && kill "$GAME_PID" 2>/dev/null || true
    # KOBBLET_KEEP_SHOTS=<folder> keeps the screenshots, to look at them.
    [[ -n "${KOBBLET_KEEP_SHOTS:-}" && -d "${WORK:-}" ]] &&
        mkdir -p "$KOBBLET_KEEP_SHOTS" && cp "$WORK"/*.png "$KOBBLET_KEEP_SHOTS/" 2>/dev/null
    "$TOOLS/wine-prefix" remove "$PREFIX" || true
    [[ -n "${WORK:-}" ]] && rm -rf "$WORK"
    true
}
trap finish EXIT

# Makes the prefix and its X server ($1: the screen, default 1024x768x24).
start_wine() {
    KOBBLET_WINE_SCREEN=${1:-1024x768x24} "$TOOLS/wine-prefix" make "$PREFIX" >/dev/null
    read -r DISPLAY _ <"$PREFIX/kobblet-display"
    export DISPLAY
}

# Where things are as Wine draws the window, in layout pixels from its top
# left: the menu bar's titles below the caption, and the rows of their menus.
PLACES=(
    [game]="20 31" [start]="35 51" [restart]="35 77"
    [settings]="57 31" [faster]="72 68" [normal]="72 85" [grid]="72 111"
    [about]="92 31" [exit]="125 31"
)

game_window() {
    WINDOW=$(xdotool search --onlyvisible --name '^Kobblet' 2>/dev/null | head -1 || true)
    [[ -n "$WINDOW" ]]
}

game_window_or_end() { game_window || game_ended; }

# Starts the .exe $1 and waits for its window. On a loaded machine Wine's
# desktop process can come up too late for a program's first window, which
# then cannot be created: a program that ends before its window shows is
# started once more, and said so.
launch() {
    local try
    for try in 1 2; do
        "$TOOLS/wine-run" "$1" &
        GAME_PID=$!
        wait_until 20 game_window_or_end || fail "no window came up"
        game_window && break
        wait "$GAME_PID" || true
        GAME_PID=""
        [[ $try == 1 ]] || fail "no window came up: the program ended twice before it showed"
        echo "launch: the program ended before its window showed; starting it once more" >&2
    done
    wait_until 5 window_placed || fail "the window did not come to rest"
    read -r WIN_X WIN_Y < <(window_place)
}
