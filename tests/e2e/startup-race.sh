#!/usr/bin/env bash
# Fifty starts on an X server that resets when its last client leaves, with
# nothing else connected to it, on a machine kept busy: every start reaches
# its window (once it catches SIGTERM, which it does from when the toolkit
# is up, SIGTERM ends it with status 0, as the close box would). The display
# check must not be the server's last client as the toolkit connects, or the
# server resets under it and the toolkit aborts.
#   startup-race.sh <KobbletSimp> [starts]
GAME=$1
STARTS=${2:-50}
source "$(dirname "$0")/lib.sh"
WORK=$(mktemp -d)
start_x # no -noreset: the server resets whenever its last client leaves

BUSY=()
stop_busy() {
    for pid in "${BUSY[@]}"; do kill "$pid" 2>/dev/null || true; done
    stop_all
}
trap stop_busy EXIT
for ((i = 0; i < 2 * $(nproc); ++i)); do
    (while :; do :; done) &
    BUSY+=($!)
done

# Bit 15 of the mask of caught signals, read off the process without
# connecting to the server.
catches_sigterm() {
    local mask
    mask=$(sed -n 's/^SigCgt:\s*//p' "/proc/$GAME_PID/status" 2>/dev/null) || return 1
    [[ -n $mask ]] && (((0x$mask >> 14) & 1))
}

failed=0
for ((start = 1; start <= STARTS; ++start)); do
    "$GAME" 2>"$WORK/err" &
    GAME_PID=$!
    # A minute: a start starved by the load is slow, not lost; one that has
    # not come up by then is stuck, and where it is stuck is said.
    if ! wait_until 60 catches_sigterm; then
        echo "start $start has not come up after a minute; it is in $(cat "/proc/$GAME_PID/wchan" 2>/dev/null):" >&2
        command -v gdb >/dev/null && timeout 30 gdb -batch -p "$GAME_PID" -ex "thread apply all bt 12" 2>/dev/null |
            grep '^#' >&2 || true
    fi
    kill -TERM "$GAME_PID" 2>/dev/null || true
    status=0
    wait "$GAME_PID" || status=$?
    GAME_PID=""
    if [[ $status -ne 0 ]]; then
        failed=$((failed + 1))
        echo "start $start ended with status $status: $(head -c 300 "$WORK/err")" >&2
    fi
done
[[ $failed -eq 0 ]] || fail "$failed of $STARTS starts did not reach their window"
echo "startup race: $STARTS starts on a resetting server under load, each reached its window"
