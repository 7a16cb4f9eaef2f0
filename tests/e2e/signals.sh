#!/usr/bin/env bash
# SIGINT, SIGTERM and SIGHUP end a game in play cleanly within a second: the
# window closes and the program exits with status 0, as from its menu; and
# the same with the about box open over it.
#   signals.sh <KobbletSimp>
GAME=$1
source "$(dirname "$0")/lib.sh"
WORK=$(mktemp -d)
start_x
# With job control on, the game is started with SIGINT as it is at a
# terminal, not ignored as a script's background commands have it.
set -m

ends_on() {
    local signal=$1 what=$2
    kill "-$signal" "$GAME_PID"
    wait_until 1 game_ended || fail "SIG$signal did not end the program $what within a second"
    local status=0
    wait "$GAME_PID" || status=$?
    GAME_PID=""
    [[ $status -eq 0 ]] || fail "after SIG$signal $what the program exited with $status"
}
about_box() { xdotool search --onlyvisible --name '^关于$' >/dev/null 2>&1; }
for signal in INT TERM HUP; do
    start_game "$GAME"
    choose game start # 开始
    ends_on "$signal" "in play"
done
start_game "$GAME"
click_place about
wait_until 5 about_box || fail "the about box did not open"
ends_on TERM "with the about box open"
echo "signals: INT, TERM and HUP end the program cleanly, also with the about box open"
