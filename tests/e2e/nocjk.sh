#!/usr/bin/env bash
# Where fontconfig offers no face with the menu's Chinese, the program says
# so in one line, naming the characters and the package that brings them,
# and goes on; with the faces there it says nothing.
#   nocjk.sh <KobbletSimp>
set -uo pipefail
GAME=$1
WORK=$(mktemp -d)
mkdir -m 700 "$WORK/runtime"
GAME_PID=""
trap '[[ -n "$GAME_PID" ]] && kill "$GAME_PID" 2>/dev/null; rm -rf "$WORK"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# Latin faces only.
cat >"$WORK/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/liberation2</dir>
  <cachedir>$WORK/cache</cachedir>
</fontconfig>
CONF
ls /usr/share/fonts/truetype/liberation2/*.ttf >/dev/null 2>&1 || fail "no Liberation fonts to offer"

# Runs the game on the offscreen platform until it has started its loop,
# and leaves what it said in $WORK/err.
started() { [[ -s "$WORK/err" ]] || ! kill -0 "$GAME_PID" 2>/dev/null; }
run() {
    : >"$WORK/err"
    env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$WORK/runtime" "$@" "$GAME" 2>"$WORK/err" &
    GAME_PID=$!
    for _ in $(seq 40); do started && break; sleep 0.1; done
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended: $(cat "$WORK/err")"
    kill "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null
    GAME_PID=""
}

run FONTCONFIG_FILE="$WORK/fonts.conf"
[[ $(grep -c . "$WORK/err") -eq 1 ]] || fail "without Chinese faces it said: $(cat "$WORK/err")"
grep -q '游戏' "$WORK/err" && grep -q 'fonts-wqy-microhei' "$WORK/err" ||
    fail "the line names neither the characters nor the package: $(cat "$WORK/err")"
said=$(cat "$WORK/err")
run
! grep -q 'fonts-wqy-microhei' "$WORK/err" || fail "with the faces there it still said: $(cat "$WORK/err")"
echo "no Chinese face: $said"
