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

# Starts the .exe $1 and waits for its window.
launch() {
    "$TOOLS/wine-run" "$1" &
    GAME_PID=$!
    WINDOW=""
    for _ in $(seq 100); do
        WINDOW=$(xdotool search --onlyvisible --name '^Kobblet' 2>/dev/null | head -1 || true)
        [[ -n "$WINDOW" ]] && break
        sleep 0.2
    done
    [[ -n "$WINDOW" ]] || fail "no window came up"
    sleep 0.5
    read -r WIN_X WIN_Y < <(xdotool getwindowgeometry "$WINDOW" |
        sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
}
