#!/usr/bin/env bash
# The program in odd environments starts and plays all the same: HOME unset
# or unwritable, XDG_RUNTIME_DIR unset, LANG=C. Each run is on the offscreen
# platform: the program must come up and stay up, saying nothing of its own.
#   environment.sh <KobbletSimp>
set -uo pipefail
GAME=$1
WORK=$(mktemp -d)
GAME_PID=""
trap '[[ -n "$GAME_PID" ]] && kill "$GAME_PID" 2>/dev/null; chmod -R u+w "$WORK"; rm -rf "$WORK"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
mkdir -p -m 700 "$WORK/runtime" "$WORK/home"
chmod a-w "$WORK/home"

# Runs the game for a second and a half in the environment "$@" (env's
# options, then its settings): it must
# still be running, and have said nothing that begins with its name.
runs_in() {
    local what=$1
    shift
    env "$@" QT_QPA_PLATFORM=offscreen "$GAME" 2>"$WORK/err" &
    GAME_PID=$!
    sleep 1.5
    kill -0 "$GAME_PID" 2>/dev/null || fail "$what: the program ended: $(cat "$WORK/err")"
    kill "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null
    GAME_PID=""
    ! grep -q '^KobbletSimp:' "$WORK/err" || fail "$what: it said $(cat "$WORK/err")"
}
runtime=XDG_RUNTIME_DIR="$WORK/runtime"
runs_in "HOME unset" -u HOME "$runtime"
runs_in "HOME unwritable" HOME="$WORK/home" "$runtime"
runs_in "XDG_RUNTIME_DIR unset" -u XDG_RUNTIME_DIR
runs_in "LANG=C" LANG=C LC_ALL=C "$runtime"
echo "odd environments: HOME unset or unwritable, XDG_RUNTIME_DIR unset, LANG=C: it runs"
